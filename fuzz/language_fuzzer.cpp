// A language table: any bytes are a table or are refused, never a crash.
#include "engine/Debug.h"
#include "services/i18n/I18nResourcesManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::Debug::SetStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto table = Brevane::GameUtils::I18nResourcesManager::ParseTable(text, "I18n/FUZZ");
    volatile std::size_t sink = table ? table->size() : 0;
    (void)sink;
    return 0;
}
