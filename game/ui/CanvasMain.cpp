#include "ui/CanvasMain.h"

#include "bonus/BonusBooster.h"
#include "bonus/BonusTimer.h"
#include "engine/GameObject.h"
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
            if (game && game->popupSetting() != nullptr) {
                game->popupSetting()->Show();
            }
        });
    }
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
    const std::uint64_t booster = g->bonusBooster() != nullptr ? g->bonusBooster()->Multiplicator() : 1;
    const std::uint64_t timer = g->bonusTimer() != nullptr ? g->bonusTimer()->Multiplicator() : 1;
    const std::uint64_t multiplier = booster * timer;
    SetShown(tMultiplicator, multiplier > 1);
    SetText(tMultiplicator, "X" + std::to_string(multiplier));

    switch (g->status()) {
    case Game::Status::Waiting: {
        const int level = DataManager::GetLevel();
        SetText(textLevel, std::to_string(level));
        // Wider than int: a damaged save may hold the int range's top level.
        SetText(textNextLevel, std::to_string(static_cast<long long>(level) + 1));
        ScaleProgession(0);
        break;
    }
    case Game::Status::Playing:
        ScaleProgession(static_cast<float>(g->GetNbBlockKilled()) / static_cast<float>(g->nbBlocksStart()));
        break;
    case Game::Status::Winning:
        ScaleProgession(1);
        break;
    }
    SetShown(buttonSetting, g->status() == Game::Status::Waiting);

    // Held at the largest amount, as the balance and the total themselves are.
    const std::uint64_t levelCoins = g->GetCoins();
    SetText(textCoins, Utils::FormatInteger(Utils::SaturatingAdd(DataManager::GetCoins(), levelCoins), "C0"));
    SetText(textCoinsTotal, Utils::FormatInteger(Utils::SaturatingAdd(DataManager::GetCoinsTotal(), levelCoins), "C0"));
}

} // namespace Brevane
