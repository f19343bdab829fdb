/*
 * Answers platform calls from preset values, with the system clock behind the date and the time.
 * The two are set independently, so fixing one leaves the other running.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "engine/Debug.h"

#include <chrono>
#include <ctime>

namespace platform {

bool HeadlessPlatform::OpenURL(const std::string& url)
{
    openedUrls.push_back(url);
    engine::Debug::Log("[Platform] headless: would open an address of " + std::to_string(url.size()) + " characters");
    return false;
}

std::string HeadlessPlatform::AppVersion() { return RINGBURST_VERSION; }

engine::CalendarDate HeadlessPlatform::Today()
{
    if (_today) {
        return *_today;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

long long HeadlessPlatform::UnixTime()
{
    if (_unixTime) {
        return *_unixTime;
    }
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace platform
