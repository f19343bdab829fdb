#include "bonus/BonusTimer.h"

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
#include "progress/Utils.h"
#include "ui/RewardedVideo.h"

#include <cassert>

namespace Brevane {

bool BonusTimer::Wired() const { return bStart != nullptr && iTimer != nullptr && tTimer != nullptr; }

engine::RectTransform* BonusTimer::ButtonRect() const
{
    return bStart != nullptr ? bStart->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void BonusTimer::Start()
{
    assert(Wired() && "the scene must set the coin timer's widgets");
    if (bStart != nullptr) {
        bStart->onClick.AddListener([this] { OnStart(); });
    }
}

void BonusTimer::Update()
{
    if (!Wired()) {
        return;
    }
    const bool playing = game() != nullptr && game()->status() == Game::Status::Playing;
    iTimer->gameObject().SetActive(playing);
    bStart->gameObject().SetActive(playing);
    bStart->interactable = RewardedVideo::IsReady();
    ShowFace(!_isBonus);
    if (!playing || !_isBonus) {
        return;
    }
    timer = BoostClock::Countdown(timer, engine::Time::deltaTime());
    tTimer->text = BoostClock::Format(timer);
    if (timer == 0) {
        SlideButton(0);
        _isBonus = false;
    }
}

void BonusTimer::ShowFace(bool shown)
{
    // Aside, only the panel's rounded end stays on screen: a plain tab that still takes a press,
    // with no icon, label or badge cut at the screen's edge. The clock beside it tells the time.
    for (const auto& child : bStart->gameObject().children()) {
        child->SetActive(shown);
    }
}

void BonusTimer::SlideButton(float x)
{
    if (engine::RectTransform* rect = ButtonRect()) {
        // A slide still under way is ended first, or it would go on pulling the button toward its
        // old target.
        engine::Tweens::Kill(rect->gameObject());
        if (Comfort::ReducedMotion()) {
            rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
        } else {
            engine::Tweens::AnchorPosX(*rect, x, 0.5f);
        }
    }
}

void BonusTimer::OnStart()
{
    // A press while a video is on show would be refused at once, and its answer would restart
    // game time in the middle of that video.
    if (RewardedVideo::IsShowing()) {
        return;
    }
    Utils::SlowMotion(0);
    const engine::Ref<BonusTimer> self = this;
    RewardedVideo::Show([self](bool finished) {
        // Game time comes back whatever the outcome, even when the timer is gone.
        Utils::SlowMotion(1);
        if (!finished || !self) {
            return;
        }
        self->_isBonus = true;
        if (const engine::RectTransform* rect = self->ButtonRect()) {
            // A button 200 wide goes to x -200.
            self->SlideButton(-rect->sizeDelta().x);
        }
        // Assigned, not added: a video finished with 100 s left gives 300 s, not 400.
        self->timer = TIME;
    });
}

} // namespace Brevane
