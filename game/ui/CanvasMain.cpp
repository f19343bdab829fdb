/*
 * Drives the overlay at two rates. Start schedules UpdateIHM, which polls the game's status and
 * boosts and sets the slider, level texts, multiplier and settings button from them. Update runs
 * per frame and passes the two coin amounts through their Tickers, rewriting a text only when its
 * shown amount has changed. Both return early while there is no game, and an unset widget is
 * skipped.
 */
#include "ui/CanvasMain.h"

#include "bonus/BonusBooster.h"
#include "bonus/BonusTimer.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "field/Game.h"
#include "progress/Comfort.h"
#include "progress/DataManager.h"
#include "progress/Utils.h"
#include "ui/PopupSetting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace Brevane {
namespace {

void SetText(engine::Text* widget, const std::string& text)
{
    if (widget != nullptr) {
        widget->text = text;
    }
}

void SetShown(engine::Component* widget, bool shown)
{
    if (widget != nullptr) {
        widget->gameObject().SetActive(shown);
    }
}

} // namespace

void CanvasMain::Start()
{
    InvokeRepeating(&CanvasMain::UpdateIHM, 0, REFRESH_PERIOD);
    if (buttonSetting != nullptr) {
        buttonSetting->onClick.AddListener([this] {
            // Tested at the press, not when the listener is added, so the game and its popup may
            // be set after Start.
            if (game && game->popupSetting() != nullptr) {
                game->popupSetting()->Show();
            }
        });
    }
    // The setting is read once, at Start, so turning reduced motion off later does not start the
    // shake.
    if (tMultiplicator != nullptr && !Comfort::ReducedMotion()) {
        engine::Tweens::ShakeScale(
            tMultiplicator->transform(),
            {.duration = 0.2f, .strength = 0.2f, .vibrato = 1, .randomness = 90, .fadeOut = true})
            .SetLoops(-1);
    }
}

void CanvasMain::ScaleProgession(float scale)
{
    if (slider != nullptr) {
        slider->SetValue(std::clamp(scale, 0.0f, 1.0f));
    }
}

void CanvasMain::UpdateIHM()
{
    Game* g = game.get();
    if (g == nullptr) {
        return;
    }
    // A missing bonus counts as 1, which leaves the product unchanged. The two multiply rather
    // than add: 2 and 3 show as X6, and a product of 1 hides the label.
    const std::uint64_t booster = g->bonusBooster() != nullptr ? g->bonusBooster()->Multiplicator() : 1;
    const std::uint64_t timer = g->bonusTimer() != nullptr ? g->bonusTimer()->Multiplicator() : 1;
    const std::uint64_t multiplier = booster * timer;
    SetShown(tMultiplicator, multiplier > 1);
    SetText(tMultiplicator, "X" + std::to_string(multiplier));

    switch (g->status()) {
    // The level texts are written in this state only, so they keep the level being played until
    // the game waits again.
    case Game::Status::Waiting: {
        const int level = DataManager::GetLevel();
        SetText(textLevel, std::to_string(level));
        // Wider than int: a damaged save may hold the int range's top level.
        SetText(textNextLevel, std::to_string(static_cast<long long>(level) + 1));
        ScaleProgession(0);
        break;
    }
    case Game::Status::Playing:
        // The casts keep the fraction: 30 blocks killed out of 120 sets the slider to 0.25.
        ScaleProgession(static_cast<float>(g->GetNbBlockKilled()) / static_cast<float>(g->nbBlocksStart()));
        break;
    case Game::Status::Winning:
        ScaleProgession(1);
        break;
    }
    SetShown(buttonSetting, g->status() == Game::Status::Waiting);
}

bool CanvasMain::Ticker::Step(std::uint64_t target, float dt)
{
    // The first amount is shown at once instead of counting up from 0. Returning true even for an
    // amount of 0 makes the caller write the text.
    if (!started) {
        started = true;
        from = to = shown = target;
        return true;
    }
    const std::uint64_t before = shown;
    // A target that changes midway restarts the tick from the amount on screen, so the counter
    // never jumps back, and the new tick gets the full TICK_SECONDS.
    if (target != to) {
        from = shown;
        to = target;
        elapsed = 0;
    }
    if (shown == to) {
        return false;
    }
    elapsed += dt;
    const double share = std::min(1.0, static_cast<double>(elapsed / TICK_SECONDS));
    // Rounded up, so that even one coin moves the counter in the frame it is paid or spent.
    const std::uint64_t distance = to > from ? to - from : from - to;
    // Going from 100 to 200 with 0.05 of 0.2 seconds elapsed, share is 0.25 and step is 25, so 125
    // is shown. The min matters for huge distances, which a double may round up: a step past the
    // distance would overshoot, or wrap below 0 on the way down.
    const auto step = std::min(distance, static_cast<std::uint64_t>(std::ceil(static_cast<double>(distance) * share)));
    // At the end the target is assigned directly, since a double cannot hold every 64-bit amount
    // exactly.
    shown = share >= 1 ? to : to > from ? from + step : from - step;
    return shown != before;
}

void CanvasMain::Update()
{
    const Game* g = game.get();
    if (g == nullptr) {
        return;
    }
    // Held at the largest amount, as the balance and the total themselves are.
    const std::uint64_t levelCoins = g->GetCoins();
    // Real time: the counter ticks in a paused game too.
    const float dt = engine::Time::unscaledDeltaTime();
    // Step has to run each frame even when the balance is unchanged, because it also advances a
    // tick already under way.
    if (_coins.Step(Utils::SaturatingAdd(DataManager::GetCoins(), levelCoins), dt)) {
        SetText(textCoins, Utils::FormatInteger(_coins.shown, "C0"));
    }
    if (_coinsTotal.Step(Utils::SaturatingAdd(DataManager::GetCoinsTotal(), levelCoins), dt)) {
        SetText(textCoinsTotal, Utils::FormatInteger(_coinsTotal.shown, "C0"));
    }
}

} // namespace Brevane
