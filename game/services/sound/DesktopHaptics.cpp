/*
 * Writes the name of each requested haptic pattern to the log; the options have no effect.
 */
#include "services/sound/DesktopHaptics.h"

#include "engine/Debug.h"

#include <string>

namespace Brevane::GameUtils {

void DesktopHaptics::Play(HapticPattern pattern, const Options& /*options*/)
{
    engine::Debug::Log("[Haptics] " + std::string(HapticPatternName(pattern)));
}

} // namespace Brevane::GameUtils
