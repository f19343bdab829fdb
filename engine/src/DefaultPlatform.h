#pragma once

#include "engine/Platform.h"

namespace engine {

/// The platform used when a front end supplies none (engine tests): the system clock and
/// calendar, no browser, no identifiers.
class DefaultPlatform final : public Platform {
public:
    bool OpenURL(const std::string& url) override;
    std::string DeviceId() override { return "default-device"; }
    std::string AdvertisingId() override { return ""; }
    std::string AppVersion() override;
    std::string DisplayName() override { return "ringburst"; }
    std::string SystemLanguage() override { return "English"; }
    CalendarDate Today() override;
    long long UnixTime() override;
    void Quit() override { _quit = true; }
    [[nodiscard]] bool quitRequested() const override { return _quit; }

private:
    bool _quit = false;
};

} // namespace engine
