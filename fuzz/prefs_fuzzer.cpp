// The preference store's loader: any file in place of the save opens (or is set aside) and the
// store works afterwards.
#include "engine/Debug.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Each input is written unchanged as the database file of a freshly emptied directory, so nothing
// the previous input left behind can affect the result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::Debug::SetStderr(false), true);
    (void)quiet;
    // The process id keeps fuzzers running side by side out of each other's directory.
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ringburst-prefs-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "prefs.db";
    // The temporary stream is destroyed at the end of this statement, so the bytes are written
    // before the store opens the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        engine::SqlitePrefsStore store(file);
        for (const auto& [key, value] : store.entries()) {
            volatile std::size_t sink = key.size() + value.index();
            (void)sink;
        }
        store.Set("FUZZ1", std::string("written"));
        store.Commit();
        // A lost write is turned into a crash, the only kind of failure the fuzzer notices.
        if (store.Get("FUZZ1") == nullptr) {
            __builtin_trap();
        }
    }
    return 0;
}
