#pragma once

#include "services/analytics/SessionData.h"

#include <optional>
#include <string>

namespace Brevane::GameUtils {

/// The document posted at each session end: who plays, which game, and the session.
struct AppData {
    std::string device_key;
    /// A `DevicePlatform` value.
    int device_platform = 0;
    /// Empty until the platform gave one.
    std::string device_advertising_id;
    std::string game_key;
    std::string game_version;
    /// The player's A/B sample with its campaign prefix, or empty.
    std::string game_ab_testing;
    /// None between sessions.
    std::optional<SessionData> session;
};

} // namespace Brevane::GameUtils
