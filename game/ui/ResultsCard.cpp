/*
 * Follows the game's status each frame and turns the change into and out of Winning into a single
 * Begin and a single End. Between the two, elapsed time accumulates and drives the scale of the
 * stars. A missing game counts as not winning, so the card is then hidden.
 */
#include "ui/ResultsCard.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "field/Game.h"
#include "progress/Comfort.h"
#include "ui/Celebration.h"
#include "ui/Confetti.h"

#include <algorithm>

namespace Brevane {
namespace {

void SetScale(engine::Image* image, float scale)
{
    if (image != nullptr) {
        image->transform().SetLocalScale({scale, scale, 1});
    }
}

} // namespace

void ResultsCard::Update()
{
    const Game* g = game();
    const bool won = g != nullptr && g->status() == Game::Status::Winning;
    if (won && !_shown) {
        Begin();
    } else if (!won && _shown) {
        End();
    }
    if (_shown) {
        _elapsed += engine::Time::deltaTime();
        Animate();
    }
}

void ResultsCard::Begin()
{
    _shown = true;
    _elapsed = 0;
    if (panel != nullptr) {
        panel->SetActive(true);
    }
    for (engine::Image* star : stars) {
        if (star != nullptr) {
            star->gameObject().SetActive(true);
        }
    }
    Confetti::Burst();
    Celebration::Win();
    Animate();
}

void ResultsCard::End()
{
    _shown = false;
    if (panel != nullptr) {
        panel->SetActive(false);
    }
    for (engine::Image* image : stars) {
        if (image != nullptr) {
            image->gameObject().SetActive(false);
        }
    }
}

void ResultsCard::Animate()
{
    const bool still = Comfort::ReducedMotion();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Each star runs its own clock from 0 to 1 over the pop. The third starts at 0.2 + 2 *
        // 0.22 = 0.64 s, peaks at 1.25 when t reaches 0.6, and is back to 1 at t = 1, about 0.82
        // s; the max holds it there afterwards.
        const float t = (_elapsed - FIRST_STAR - STAR_STEP * static_cast<float>(i)) / POP_SECONDS;
        // Unseen before its turn, grows past its size, then settles back to it.
        const float pop = t <= 0 ? 0 : t < 0.6f ? 1.25f * t / 0.6f : std::max(1.0f, 1.25f - 0.25f * (t - 0.6f) / 0.4f);
        SetScale(stars[i], still ? 1 : pop);
    }
}

} // namespace Brevane
