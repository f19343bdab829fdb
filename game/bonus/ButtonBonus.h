#pragma once

#include "engine/Color.h"
#include "services/hub/BVBehaviour.h"

#include <cstdint>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Brevane {

/// The level-end bonus: offers to multiply the coins of the last won level for a rewarded video
/// watched to the end. The multiple grows by 0.5 with every won level, from 2.5 up to 9, and falls
/// back to 2.5 once taken or whenever the coin balance is found at 0. While an offer is held the
/// button blinks between its own colour and a blue. Nothing of it is saved.
class ButtonBonus : public BVBehaviour {
public:
    /// The multiple when the component is created and after every reset of the offer.
    static constexpr float MULTIPLE_START = 2.5f;
    static constexpr float MULTIPLE_MAX = 9;

    // Scene references, set by the scene builder.
    engine::Button* button = nullptr;
    /// The coins a finished video adds.
    engine::Text* textNb = nullptr;
    /// "BONUS " + the total factor the level pays when the offer is taken + "X".
    engine::Text* textBonus = nullptr;

    /// The coins of a won level, replacing any offer held; raises the multiple by 0.5 while it is
    /// below 9.
    void SetCoins(std::uint64_t coins);
    /// The reward: the held coins times the multiple truncated (wrapping).
    [[nodiscard]] std::uint64_t GetCoins() const;
    [[nodiscard]] float multiple() const { return _multiple; }
    /// Pays the reward into the balance and drops the offer.
    void WinCoins();
    /// Asks for a video; the reward is paid only when it was watched to the end.
    void OnClick();
    /// Refreshes the button and its texts; drops the offer when the balance is 0. Every 0.2 s.
    void UpdateIHM();
    /// The blink, every 0.3 s.
    void UpdateScale();

    void Start() override;

private:
    engine::Color _color;
    std::uint64_t _coins = 0;
    float _multiple = MULTIPLE_START;
};

} // namespace Brevane
