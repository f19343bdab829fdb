/*
 * Reads the system clock as a calendar date in the device's time zone, and as whole seconds since
 * the Unix epoch.
 */
#include "platform/sdl/LocalClock.h"

#include <chrono>
#include <ctime>

namespace platform {

engine::CalendarDate LocalClock::Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

long long LocalClock::UnixTime()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace platform
