#pragma once

#include "engine/Platform.h"
#include "platform/sdl/UrlGuard.h"

#include <filesystem>
#include <string>

namespace platform {

/// The device's services in a browser.
///
/// Web addresses open in a new tab once `UrlGuard` accepted them; the shipped pages (a `file:`
/// address inside the assets folder) open as the site's copy of that page. The device id is a
/// random one the page keeps in the browser's storage, never anything read from the hardware;
/// there is no advertising id. The language is the browser's, the date the local calendar. A page
/// cannot quit: a quit request is only remembered.
class WebPlatform final : public engine::Platform {
public:
    /// `assetsFolder` is where the shipped pages sit in the build's file system.
    explicit WebPlatform(std::filesystem::path assetsFolder);

    bool OpenURL(const std::string& url) override;
    std::string DeviceId() override;
    std::string AdvertisingId() override { return ""; }
    std::string AppVersion() override;
    std::string DisplayName() override { return "ringburst"; }
    std::string SystemLanguage() override;
    engine::CalendarDate Today() override;
    long long UnixTime() override;
    void Quit() override { _quit = true; }
    [[nodiscard]] bool quitRequested() const override { return _quit; }

    /// The browser's preferred language as a POSIX locale name ("fr-FR" → "fr_FR").
    [[nodiscard]] static std::string BrowserLocale();
    /// The address of the site's copy of a shipped page (resolved, as `UrlGuard` gives it),
    /// relative to the site; empty when it is not inside `assetsFolder`.
    [[nodiscard]] static std::string SitePage(const std::filesystem::path& page,
                                              const std::filesystem::path& assetsFolder);

private:
    std::filesystem::path _assetsFolder;
    UrlGuard _guard;
    std::string _deviceId;
    bool _quit = false;
};

} // namespace platform
