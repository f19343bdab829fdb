// The import of a backup file, which players choose and may have edited: any bytes are refused
// with the store untouched, or imported whole; as given, and sealed with a fresh checksum so that
// the fuzzer reaches past it.
#include "engine/prefs/MemoryPrefsStore.h"
#include "progress/SaveBackup.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Check(std::string_view text)
{
    engine::MemoryPrefsStore store;
    store.Set("LEVEL1", 7);
    store.Set("COINS1", std::string("123"));
    const auto before = store.entries();
    const Brevane::SaveBackup::Result result = Brevane::SaveBackup::Import(store, text);
    if (!result.ok) {
        if (store.entries() != before || result.message.empty()) {
            __builtin_trap();
        }
        return;
    }
    // What was imported exports and imports again as the same entries.
    engine::MemoryPrefsStore again;
    if (!Brevane::SaveBackup::Import(again, Brevane::SaveBackup::Export(store)).ok ||
        again.entries() != store.entries()) {
        __builtin_trap();
    }
    for (const auto& [key, value] : store.entries()) {
        if (key.empty()) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Check(text);
    Check(Brevane::SaveBackup::Seal(text));
    return 0;
}
