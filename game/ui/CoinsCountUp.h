#pragma once

#include "services/hub/BVBehaviour.h"

#include <cstdint>

namespace engine {
class Text;
}

namespace Brevane {

/// Under the level-complete banner, the coins of the won level counting up from 0 while the level
/// is banked. Shown only while the comfort settings show feedback numbers.
class CoinsCountUp : public BVBehaviour {
public:
    /// Seconds the count takes; the level is banked 2 s after the win.
    static constexpr float DURATION = 1.2f;

    engine::Text* text = nullptr;

    void Update() override;

private:
    bool _running = false;
    float _elapsed = 0;
};

} // namespace Brevane
