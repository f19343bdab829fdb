#pragma once

#include "services/hub/BVBehaviour.h"

#include <cstdint>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace Brevane {

/// The booster: after a rewarded video watched to the end, 60 s of play with five-fold field
/// coins, doubled pushes, booster particles and a shaking camera. It is offered only in play with
/// at least one ball bought, and not for the first 30 s of play nor for 30 s of play after a
/// boost. Its clocks run in game time and only in play; game time stops while its video plays.
class BonusBooster : public BVBehaviour {
public:
    /// Boost duration, seconds of play.
    static constexpr float TIME = 60;
    /// How long the start button stays away after a boost, seconds of play.
    static constexpr float WAITING = 30;

    // Scene references, set by the scene builder.
    /// Starts the booster; rests at anchored x 0.
    engine::Button* bExplosion = nullptr;
    /// Shown while the booster runs; holds the timer text.
    engine::Image* iTimer = nullptr;
    engine::Text* tTimer = nullptr;

    /// Boost time left, seconds.
    float timer = 0;
    /// Wait left before the start button is offered again, seconds.
    float timerWaiting = WAITING;

    [[nodiscard]] bool isBonus() const { return _isBonus; }
    /// 5 while running, else 1.
    [[nodiscard]] std::uint64_t Multiplicator() const { return _isBonus ? 5 : 1; }

    void Start() override;
    void Update() override;

private:
    /// Stops game time and asks for a video; the boost starts when it was watched to the end.
    void OnStart();
    void End();
    [[nodiscard]] bool Wired() const;

protected:
    /// Running; set by the start sequence (and by test doubles).
    bool _isBonus = false;
};

} // namespace Brevane
