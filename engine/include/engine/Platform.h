#pragma once

#include <string>

namespace engine {

/// A calendar date in the player's local time zone.
struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    constexpr bool operator==(const CalendarDate&) const = default;
};

/// Services of the device that front ends implement: web addresses, identifiers, the app's own
/// facts, the calendar, focus and quit.
class Platform {
public:
    virtual ~Platform() = default;

    /// Opens a web address in the system's browser. Only http and https addresses are opened,
    /// and `file:` addresses relative to the installed assets folder ("file:privacy.html") that
    /// stay inside it; anything else is refused and logged. Returns whether it was started.
    virtual bool OpenURL(const std::string& url) = 0;
    /// A stable identifier of this device, never a raw hardware id.
    virtual std::string DeviceId() = 0;
    /// The advertising identifier; empty where the platform has none.
    virtual std::string AdvertisingId() = 0;
    virtual std::string AppVersion() = 0;
    virtual std::string DisplayName() = 0;
    /// The system language as an English name ("German", "Ukrainian", "Unknown").
    virtual std::string SystemLanguage() = 0;
    /// Today's date in local time.
    virtual CalendarDate Today() = 0;
    /// Seconds since the Unix epoch.
    virtual long long UnixTime() = 0;
    /// Asks the app to quit after this frame.
    virtual void Quit() = 0;
    [[nodiscard]] virtual bool quitRequested() const = 0;
};

} // namespace engine
