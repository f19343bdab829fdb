#pragma once

#include "services/hub/BVBehaviour.h"

#include <array>
#include <cstddef>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace Brevane {

/// While a won level is banked, the card under the level-complete banner: its panel (holding the
/// coins' count-up) and three stars that pop in one after the other over the banner, with a burst
/// of confetti. Under reduced motion the stars stand still.
class ResultsCard : public BVBehaviour {
public:
    /// Seconds from the win to the first star, and between two stars.
    static constexpr float FIRST_STAR = 0.2f;
    static constexpr float STAR_STEP = 0.22f;
    /// Seconds a star takes to pop to its size.
    static constexpr float POP_SECONDS = 0.18f;

    /// Set by the scene, every one hidden.
    engine::GameObject* panel = nullptr;
    std::array<engine::Image*, 3> stars{};

    [[nodiscard]] bool shown() const { return _shown; }

    void Update() override;

private:
    void Begin();
    void End();
    void Animate();

    bool _shown = false;
    float _elapsed = 0;
};

} // namespace Brevane
