#pragma once

#include "services/hub/BVBehaviour.h"

#include <cstdint>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace Brevane {

/// The coin timer: after a rewarded video watched to the end, 300 s of play with double field
/// coins. Its start button slides aside by its own width while it runs, its face bare so that
/// what stays on screen is a clean tab that can still restart the boost. Its clock runs in game
/// time and only in play; game time stops while its video plays.
class BonusTimer : public BVBehaviour {
public:
    /// Boost duration, seconds of play.
    static constexpr float TIME = 300;

    // Scene references, set by the scene builder.
    /// Starts the coin timer; rests at anchored x 0.
    engine::Button* bStart = nullptr;
    /// The timer indicator, shown during play.
    engine::Image* iTimer = nullptr;
    engine::Text* tTimer = nullptr;

    /// Boost time left, seconds.
    float timer = 0;

    [[nodiscard]] bool isBonus() const { return _isBonus; }
    /// 2 while running, else 1.
    [[nodiscard]] std::uint64_t Multiplicator() const { return _isBonus ? 2 : 1; }

    void Start() override;
    void Update() override;

private:
    /// Stops game time and asks for a video; the boost starts when it was watched to the end.
    void OnStart();
    /// Shows or hides what `bStart` carries on its face (icon, label, video badge).
    void ShowFace(bool shown);
    /// Slides `bStart` to anchored x `x` over 0.5 s.
    void SlideButton(float x);
    [[nodiscard]] engine::RectTransform* ButtonRect() const;
    [[nodiscard]] bool Wired() const;

protected:
    /// Running; set by the start sequence (and by test doubles).
    bool _isBonus = false;
};

} // namespace Brevane
