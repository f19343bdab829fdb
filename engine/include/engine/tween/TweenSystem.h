#pragma once

#include "engine/EngineSystem.h"
#include "engine/tween/Tween.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace engine {

class GameObject;

/// Owns and advances every tween, once per frame after the updates and named calls.
///
/// Tweens advance in the order they were made. A tween made during a pass (in a completion
/// callback) joins at the next pass. Finished, killed and orphaned tweens are dropped at the end
/// of the pass.
class TweenSystem final : public EngineSystem {
public:
    Tween& Add(std::unique_ptr<Tween> tween);
    /// Kills every tween of `target`; answers how many were still active.
    int Kill(const GameObject& target);
    /// Tweens that are still active.
    [[nodiscard]] std::size_t activeCount() const;
    /// A seed for a shake's own random sequence, so shakes never disturb the game's `Random`.
    std::uint32_t NextSeed() { return _seeds(); }

    void OnLateFrame(float deltaTime, float unscaledDeltaTime) override;

private:
    std::vector<std::unique_ptr<Tween>> _tweens;
    std::vector<std::unique_ptr<Tween>> _joining;
    std::mt19937 _seeds{0x7eed5u};
};

} // namespace engine
