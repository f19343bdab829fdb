/*
 * Drives the count from the per-frame update alone: leaving the winning state or turning the
 * numbers off hides the text and clears the run, so the next one starts from zero.
 */
#include "ui/CoinsCountUp.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "field/Game.h"
#include "progress/Comfort.h"
#include "progress/Utils.h"

#include <algorithm>

namespace Brevane {

void CoinsCountUp::Update()
{
    if (text == nullptr) {
        return;
    }
    const Game* g = game();
    const bool banking = g != nullptr && g->status() == Game::Status::Winning && Comfort::ShowFeedbackNumbers();
    if (!banking) {
        _running = false;
        if (text->gameObject().activeSelf()) {
            text->gameObject().SetActive(false);
        }
        return;
    }
    if (!_running) {
        _running = true;
        _elapsed = 0;
        text->gameObject().SetActive(true);
    } else {
        _elapsed += engine::Time::deltaTime();
    }
    // After 0.6 of the 1.2 seconds the share is 0.5; the cap holds the full amount once the time
    // runs past the end.
    const double share = std::min(1.0, static_cast<double>(_elapsed / DURATION));
    text->text = "+" + Utils::DisplayNumber(Utils::ToCoins(static_cast<double>(g->GetCoins()) * share + 0.5), "C");
}

} // namespace Brevane
