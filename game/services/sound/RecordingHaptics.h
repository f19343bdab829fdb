#pragma once

#include "services/sound/Haptics.h"

#include <vector>

namespace Brevane::GameUtils {

/// Haptics that play nothing and remember every pattern, in order; for tests and scripts.
class RecordingHaptics final : public Haptics {
public:
    void Play(HapticPattern pattern, const Options& options) override
    {
        played.push_back(pattern);
        lastOptions = options;
    }

    std::vector<HapticPattern> played;
    Options lastOptions;
};

} // namespace Brevane::GameUtils
