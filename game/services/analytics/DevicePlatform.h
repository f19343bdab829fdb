#pragma once

namespace Brevane::GameUtils {

/// The device's platform as the analytics backend numbers it.
enum class DevicePlatform { None = 0, IOS = 1, Android = 2 };

} // namespace Brevane::GameUtils
