// The configuration file: any bytes give a usable configuration, never a crash.
#include "engine/Debug.h"
#include "services/stores/BVConfig.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::Debug::SetStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Brevane::GameUtils::BVConfig config = Brevane::GameUtils::BVConfig::FromJson(text, "fuzz");
    // Touch what the services read, so a half-built value would show.
    volatile std::size_t sink = config.privacyPartners.size() + config.ABSamples.size() + config.URL_PROD.size();
    (void)sink;
    return 0;
}
