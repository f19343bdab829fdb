#pragma once

#include "engine/Platform.h"
#include "platform/sdl/UrlGuard.h"

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

/// The device's services on a Linux desktop.
///
/// Web addresses open with `xdg-open`, started with an argument vector (never through a shell)
/// once `UrlGuard` accepted them. The device id is the SHA-256 of a salt and the machine id, so the
/// raw id never leaves the machine; there is no advertising id. The language comes from the
/// locale settings, the date from the local calendar.
class SdlPlatform final : public engine::Platform {
public:
    /// Starts the program `argv[0]` (looked up in PATH) with `argv`; returns whether it started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    struct Settings {
        /// The installed assets folder: its pages are the only file addresses that open.
        std::filesystem::path assetsFolder;
        /// Mixed into the device id, so it differs from ids other programs derive.
        std::string deviceIdSalt = "ringburst-device";
        /// Where the machine's id is read.
        std::filesystem::path machineIdFile = "/etc/machine-id";
        /// Replaces the real process start (tests record instead); empty starts processes.
        Spawner spawn;
    };

    explicit SdlPlatform(Settings settings);
    SdlPlatform() : SdlPlatform(Settings{}) {}
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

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

private:
    bool Spawn(const std::vector<std::string>& argv);
    /// Collects the exit status of finished children, so none lingers.
    void ReapChildren();

    Settings _settings;
    UrlGuard _guard;
    std::string _deviceId;
    std::vector<pid_t> _children;
    bool _quit = false;
};

} // namespace platform
