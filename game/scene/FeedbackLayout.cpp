#include "scene/FeedbackLayout.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/BonusSprites.h"
#include "scene/Widgets.h"
#include "ui/CoinFlights.h"
#include "ui/CoinsCountUp.h"
#include "ui/FirstTapHint.h"
#include "ui/FloatingNumbers.h"
#include "ui/Toast.h"

#include <string>

namespace Brevane {
namespace {

// Gold, as the coins are.
constexpr engine::Color GOLD{1.0f, 0.84f, 0.25f, 1};
// A deep amber: it reads on every theme's light floor and on a block's white flash, where gold
// would wash out.
constexpr Widgets::TextStyle NUMBER{.size = 60, .bold = true, .color = {0.58f, 0.29f, 0.0f, 1}};

constexpr Widgets::TextStyle COUNT_UP{.size = 80, .bold = true, .color = GOLD};
constexpr Widgets::TextStyle HINT{.size = 84, .bold = true, .color = {1, 1, 1, 1}};
// Light text on a near-black panel: far over the 4.5:1 of body text at any opacity of the fade.
constexpr engine::Color TOAST_PANEL{0.07f, 0.07f, 0.1f, 0.9f};
constexpr Widgets::TextStyle TOAST_TEXT{.size = 56, .bold = true, .color = {1, 1, 1, 1}};

std::unique_ptr<engine::GameObject> BuildCoins()
{
    auto root = Widgets::CanvasRoot("CoinFlights", FeedbackLayout::COINS_SORTING_ORDER);
    auto* flights = root->AddComponent<CoinFlights>();
    for (std::size_t i = 0; i < CoinFlights::POOL_SIZE; ++i) {
        engine::Image* coin = Widgets::AddImage(*root, "coin" + std::to_string(i), Widgets::BottomLeft(0, 0, 72, 72),
                                                {1, 1, 1, 1}, BonusSprites::Coin());
        coin->rectTransform()->SetPivot({0.5f, 0.5f});
        coin->gameObject().SetActive(false);
        coin->gameObject().tag = "CoinFlight";
        flights->coins[i] = coin;
    }
    return root;
}

std::unique_ptr<engine::GameObject> BuildToast()
{
    auto root = Widgets::CanvasRoot("Toast", FeedbackLayout::TOAST_SORTING_ORDER);
    auto* toast = root->AddComponent<Toast>();
    // Low on the screen, above the boosts' band, clear of the shop's rows' buttons' centres.
    toast->panel = Widgets::AddImage(*root, "panel", Widgets::BottomLeft(71, 560, 1100, 150), TOAST_PANEL);
    toast->text =
        Widgets::AddTranslatedText(toast->panel->gameObject(), "text", Widgets::Inset(30, 10, 30, 10), "", TOAST_TEXT);
    toast->panel->gameObject().SetActive(false);
    return root;
}

std::unique_ptr<engine::GameObject> BuildNumbers()
{
    auto root = Widgets::CanvasRoot("FloatingNumbers", FeedbackLayout::SORTING_ORDER);
    auto* numbers = root->AddComponent<FloatingNumbers>();
    for (std::size_t i = 0; i < FloatingNumbers::POOL_SIZE; ++i) {
        // Placed by its centre from the screen's bottom left, where the number flies.
        engine::Text* text =
            Widgets::AddText(*root, "number" + std::to_string(i), Widgets::BottomLeft(0, 0, 400, 90), "", NUMBER);
        text->rectTransform()->SetPivot({0.5f, 0.5f});
        text->gameObject().SetActive(false);
        text->gameObject().tag = "FloatingNumber";
        numbers->texts[i] = text;
    }
    // The first level's hint, in the lower part of the screen, clear of the first rings.
    auto* hint = root->AddComponent<FirstTapHint>();
    engine::Text* text =
        Widgets::AddTranslatedText(*root, "hint", Widgets::BottomLeft(71, 420, 1100, 200), "Tap the blocks!", HINT);
    text->gameObject().SetActive(false);
    hint->hint = &text->gameObject();

    // Under the level-complete banner of the play screen (centred, 260 high).
    auto* countUp = root->AddComponent<CoinsCountUp>();
    countUp->text = Widgets::AddText(*root, "countUp",
                                     {.anchorMin = {0.5f, 0.5f},
                                      .anchorMax = {0.5f, 0.5f},
                                      .pivot = {0.5f, 0.5f},
                                      .sizeDelta = {1000, 110},
                                      .anchoredPosition = {0, -210}},
                                     "", COUNT_UP);
    countUp->text->gameObject().SetActive(false);
    return root;
}

} // namespace

FeedbackLayout::Roots FeedbackLayout::Build() { return {BuildNumbers(), BuildCoins(), BuildToast()}; }

} // namespace Brevane
