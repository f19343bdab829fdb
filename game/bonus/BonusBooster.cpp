#include "bonus/BonusBooster.h"

#include "bonus/BoostClock.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/Game.h"
#include "progress/Comfort.h"
#include "progress/DataManager.h"
#include "progress/Utils.h"
#include "ui/RewardedVideo.h"

#include <cassert>

namespace Brevane {

bool BonusBooster::Wired() const { return bExplosion != nullptr && iTimer != nullptr && tTimer != nullptr; }

void BonusBooster::Start()
{
    assert(Wired() && "the scene must set the booster's widgets");
    if (!Comfort::ReducedMotion()) {
        engine::Tweens::ShakeScale(
            transform(), {.duration = 0.2f, .strength = 0.1f, .vibrato = 1, .randomness = 90, .fadeOut = true})
            .SetLoops(-1);
    }
    if (bExplosion != nullptr) {
        bExplosion->onClick.AddListener([this] { OnStart(); });
    }
}

void BonusBooster::Update()
{
    if (!Wired()) {
        return;
    }
    const bool playing = game() != nullptr && game()->status() == Game::Status::Playing;
    const bool eligible = playing && DataManager::iBallsNb().GetValue() > 0;
    const bool indicator = eligible && _isBonus;
    iTimer->gameObject().SetActive(indicator);
    bExplosion->gameObject().SetActive(eligible && timerWaiting == 0);
    bExplosion->interactable = RewardedVideo::IsReady();
    if (!playing) {
        return;
    }
    const float delta = engine::Time::deltaTime();
    timer = BoostClock::Countdown(timer, delta);
    timerWaiting = BoostClock::Countdown(timerWaiting, delta);
    if (indicator) {
        tTimer->text = BoostClock::Format(timer);
    }
    // Ends whether or not the indicator shows: with no ball bought (after a block-shape reset)
    // a boost that only ended on screen would pay five-fold for good.
    if (_isBonus && timer == 0) {
        End();
    }
}

void BonusBooster::End()
{
    auto* rect = bExplosion->gameObject().GetComponent<engine::RectTransform>();
    if (rect != nullptr) {
        engine::Tweens::Kill(rect->gameObject());
        if (Comfort::ReducedMotion()) {
            rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
        } else {
            engine::Tweens::AnchorPosX(*rect, 0, 0.5f);
        }
    }
    _isBonus = false;
    timerWaiting = WAITING;
}

void BonusBooster::OnStart()
{
    // A press while a video is on show would be refused at once, and its answer would restart
    // game time in the middle of that video.
    if (RewardedVideo::IsShowing()) {
        return;
    }
    Utils::SlowMotion(0);
    const engine::Ref<BonusBooster> self = this;
    RewardedVideo::Show([self](bool finished) {
        // Game time comes back whatever the outcome, even when the booster is gone.
        Utils::SlowMotion(1);
        if (finished && self) {
            self->_isBonus = true;
            self->timer = TIME;
        }
    });
}

} // namespace Brevane
