#pragma once

#include "engine/Platform.h"

namespace platform {

/// The device's clock as the front ends report it: the local calendar and Unix seconds.
class LocalClock {
public:
    /// Today's date in the local time zone.
    [[nodiscard]] static engine::CalendarDate Today();
    /// Seconds since the Unix epoch.
    [[nodiscard]] static long long UnixTime();
};

} // namespace platform
