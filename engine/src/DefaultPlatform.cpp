/*
 * Answers platform queries from the C and C++ clocks and the build's version string, and refuses
 * to open addresses.
 */
#include "DefaultPlatform.h"

#include "engine/Debug.h"

#include <chrono>
#include <ctime>

namespace engine {

bool DefaultPlatform::OpenURL(const std::string& /*url*/)
{
    Debug::LogWarning("[Platform] no browser in this front end: address not opened");
    return false;
}

std::string DefaultPlatform::AppVersion() { return RINGBURST_VERSION; }

CalendarDate DefaultPlatform::Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // `tm` counts years from 1900 and months from 0: tm_year 125 with tm_mon 0 becomes year 2025,
    // month 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

long long DefaultPlatform::UnixTime()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace engine
