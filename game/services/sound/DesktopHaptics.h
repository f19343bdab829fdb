#pragma once

#include "services/sound/Haptics.h"

namespace Brevane::GameUtils {

/// A desktop has nothing to vibrate: each pattern is written to the log instead.
class DesktopHaptics final : public Haptics {
public:
    void Play(HapticPattern pattern, const Options& options) override;
};

} // namespace Brevane::GameUtils
