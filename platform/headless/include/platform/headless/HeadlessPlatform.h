#pragma once

#include "engine/Platform.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Platform services with no device behind them: a settable calendar date and clock, addresses
/// recorded instead of opened, fixed identifiers. Used by tests, CI and the automation driver.
class HeadlessPlatform final : public engine::Platform {
public:
    bool OpenURL(const std::string& url) override;
    std::string DeviceId() override { return deviceId; }
    std::string AdvertisingId() override { return advertisingId; }
    std::string AppVersion() override;
    std::string DisplayName() override { return "ringburst"; }
    std::string SystemLanguage() override { return systemLanguage; }
    engine::CalendarDate Today() override;
    long long UnixTime() override;
    void Quit() override { _quit = true; }
    [[nodiscard]] bool quitRequested() const override { return _quit; }

    /// Fixes the date the game sees; the system calendar is used until then.
    void SetToday(engine::CalendarDate date) { _today = date; }
    void SetUnixTime(long long seconds) { _unixTime = seconds; }

    std::string deviceId = "headless-device";
    /// Empty, like a desktop, unless a test sets one.
    std::string advertisingId;
    std::string systemLanguage = "English";
    /// Every address the game asked to open, in order.
    std::vector<std::string> openedUrls;

private:
    std::optional<engine::CalendarDate> _today;
    std::optional<long long> _unixTime;
    bool _quit = false;
};

} // namespace platform
