/*
 * Answers purchases, gifts, resets and wins by combining the sound, coin, confetti, toast and
 * vibration helpers. It keeps no state of its own: the game and the services hub are looked up at
 * the moment of the call, and a sound or vibration whose manager is missing is skipped. Purchase
 * and Gift fly coins between the same two kinds of point in opposite directions, with
 * ReferenceCentre giving the button's end.
 */
#include "ui/Celebration.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "field/Game.h"
#include "progress/Comfort.h"
#include "services/hub/BVBehaviour.h"
#include "services/hub/BVManager.h"
#include "services/sound/VibrationManager.h"
#include "ui/CoinFlights.h"
#include "ui/Confetti.h"
#include "ui/FieldOverlay.h"
#include "ui/SoundManager.h"
#include "ui/Toast.h"

#include <algorithm>

namespace Brevane {
namespace {

void Play(SoundManager::e_Effects effect)
{
    if (const Game* game = BVBehaviour::GAME.get(); game != nullptr && game->soundManager() != nullptr) {
        game->soundManager()->PlayEffect(effect);
    }
}

// Haptics through the services' vibration, under its setting and throttle.
GameUtils::VibrationManager* Vibration()
{
    GameUtils::BVManager* hub = GameUtils::BVManager::instance.get();
    return hub != nullptr ? hub->vibrationManager() : nullptr;
}

// Seconds between two felt moments of the same kind.
constexpr float HAPTIC_DELTA = 0.5f;

} // namespace

// One factor, taken from the width, scales both axes. On a screen half the reference width the
// factor is 2, so a rect at x 500 with width 80 has its centre at 540 and returns 1080. The max
// avoids dividing by a width of 0.
engine::Vector2 Celebration::ReferenceCentre(const engine::RectTransform& rect)
{
    const engine::Rect r = rect.WorldRect();
    const float toReference =
        engine::Canvas::REFERENCE_WIDTH / std::max(1.0f, static_cast<float>(engine::Screen::width()));
    return {(r.x + r.width / 2) * toReference, (r.y + r.height / 2) * toReference};
}

void Celebration::Purchase(engine::RectTransform* button)
{
    if (button == nullptr) {
        return;
    }
    CoinFlights::LaunchBetween(CoinFlights::Counter(), ReferenceCentre(*button), PURCHASE_COINS);
    if (!Comfort::ReducedMotion()) {
        engine::Transform& t = button->transform();
        // A second press can come while the last pop is still running. Ending that tween and
        // restoring the scale to 1 first keeps the new shake from starting at a half-popped size
        // and leaving the button there.
        engine::Tweens::Kill(button->gameObject());
        t.SetLocalScale({1, 1, 1});
        engine::Tweens::ShakeScale(
            t, {.duration = 0.25f, .strength = 0.12f, .vibrato = 2, .randomness = 0, .fadeOut = true});
    }
}

void Celebration::Gift(const engine::RectTransform* button)
{
    // Played before the button is tested, so a gift without a button still has its sound.
    Play(SoundManager::e_Effects::Reward);
    if (button != nullptr) {
        CoinFlights::LaunchBetween(ReferenceCentre(*button), CoinFlights::Counter(), GIFT_COINS);
    }
}

void Celebration::Reset(const std::string& key)
{
    Play(SoundManager::e_Effects::Winning);
    Confetti::Burst();
    // A key other than "area-size" gets the shape text, so a third kind of reset would need its
    // own case here.
    Toast::Show(key == "area-size" ? ARENA_RESET : SHAPE_RESET);
    if (GameUtils::VibrationManager* vibration = Vibration()) {
        vibration->HeavyImpact(HAPTIC_DELTA, "reset");
    }
}

void Celebration::Win()
{
    if (GameUtils::VibrationManager* vibration = Vibration()) {
        vibration->Success(HAPTIC_DELTA, "win");
    }
}

} // namespace Brevane
