#include "scene/FeedbackLayout.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/BonusSprites.h"
#include "scene/FieldSprites.h"
#include "scene/UiPalette.h"
#include "scene/Widgets.h"
#include "ui/CoinFlights.h"
#include "ui/CoinsCountUp.h"
#include "ui/Confetti.h"
#include "ui/FirstTapHint.h"
#include "ui/FloatingNumbers.h"
#include "ui/ResultsCard.h"
#include "ui/Toast.h"

#include <array>
#include <string>

namespace Brevane {
namespace {

// A deep amber: it reads on every theme's light floor and on a block's white flash, where gold
// would wash out.
constexpr Widgets::TextStyle NUMBER{.size = 60, .bold = true, .color = {0.58f, 0.29f, 0.0f, 1}};

// The count-up on the white card, in the numbers' deep amber.
constexpr Widgets::TextStyle COUNT_UP{.size = 110, .bold = true, .color = {0.58f, 0.29f, 0.0f, 1}};
constexpr engine::Color STAR{1.0f, 0.80f, 0.15f, 1};
constexpr std::array<engine::Color, 5> CONFETTI_COLOURS{{{1.0f, 0.80f, 0.15f, 1},
                                                         {0.96f, 0.28f, 0.26f, 1},
                                                         {0.0f, 0.62f, 0.97f, 1},
                                                         {0.30f, 0.76f, 0.38f, 1},
                                                         {0.98f, 0.98f, 0.96f, 1}}};
// Ink: it reads on the field's background and on the arena's floor alike.
constexpr Widgets::TextStyle HINT{.size = 84, .bold = true, .color = UiPalette::TEXT};
constexpr Widgets::TextStyle TITLE{.size = 150, .bold = true, .color = UiPalette::TEXT};
// Light text on a near-black panel: far over the 4.5:1 of body text at any opacity of the fade.
constexpr engine::Color TOAST_PANEL{0.07f, 0.07f, 0.1f, 0.9f};
constexpr Widgets::TextStyle TOAST_TEXT{.size = 54, .bold = true, .color = {1, 1, 1, 1}};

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

std::unique_ptr<engine::GameObject> BuildConfetti()
{
    auto root = Widgets::CanvasRoot("Confetti", FeedbackLayout::CONFETTI_SORTING_ORDER);
    auto* confetti = root->AddComponent<Confetti>();
    for (std::size_t i = 0; i < Confetti::PIECES; ++i) {
        engine::Image* piece = Widgets::AddImage(*root, "piece" + std::to_string(i), Widgets::BottomLeft(0, 0, 26, 38),
                                                 CONFETTI_COLOURS[i % CONFETTI_COLOURS.size()]);
        piece->rectTransform()->SetPivot({0.5f, 0.5f});
        piece->gameObject().SetActive(false);
        confetti->pieces[i] = piece;
    }
    return root;
}

std::unique_ptr<engine::GameObject> BuildToast()
{
    auto root = Widgets::CanvasRoot("Toast", FeedbackLayout::TOAST_SORTING_ORDER);
    auto* toast = root->AddComponent<Toast>();
    // Low on the screen, above the boosts' band, clear of the shop's rows' buttons' centres.
    toast->panel = Widgets::AddImage(*root, "panel", Widgets::BottomLeft(71, 540, 1100, 240), TOAST_PANEL);
    toast->text =
        Widgets::AddTranslatedText(toast->panel->gameObject(), "text", Widgets::Inset(36, 20, 36, 20), "", TOAST_TEXT);
    toast->panel->gameObject().SetActive(false);
    return root;
}

std::unique_ptr<engine::GameObject> BuildResultsCard()
{
    auto root = Widgets::CanvasRoot("ResultsCard", FeedbackLayout::CARD_SORTING_ORDER);
    auto* card = root->AddComponent<ResultsCard>();
    // Under the level-complete banner of the play screen (centred, 1000 x 260), as its card.
    engine::RectTransform::Def box = Widgets::Centre(1000, 300);
    box.anchoredPosition = {0, -130 - 150};
    engine::Image* panel = Widgets::AddImage(*root, "panel", box, UiPalette::CARD, BonusSprites::Panel(1000, 300, 48));
    panel->gameObject().SetActive(false);
    card->panel = &panel->gameObject();
    auto* countUp = root->AddComponent<CoinsCountUp>();
    countUp->text = Widgets::AddText(panel->gameObject(), "countUp", Widgets::Inset(30, 40, 30, 40), "", COUNT_UP);
    countUp->text->gameObject().SetActive(false);

    // Over the banner, the middle star raised.
    for (std::size_t i = 0; i < card->stars.size(); ++i) {
        engine::RectTransform::Def at = Widgets::Centre(i == 1 ? 200.0f : 170.0f, i == 1 ? 200.0f : 170.0f);
        at.anchoredPosition = {-230.0f + 230.0f * static_cast<float>(i), i == 1 ? 270.0f : 235.0f};
        engine::Image* star = Widgets::AddImage(*root, "star" + std::to_string(i), at, STAR, FieldSprites::Star());
        star->gameObject().SetActive(false);
        card->stars[i] = star;
    }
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
    // With it on the first start, the game's title, between the top band and the first rings.
    engine::Text* title =
        Widgets::AddTranslatedText(*root, "title", Widgets::TopLeft(71, 470, 1100, 190), "ringburst", TITLE);
    title->gameObject().SetActive(false);
    hint->title = &title->gameObject();

    return root;
}

} // namespace

FeedbackLayout::Roots FeedbackLayout::Build()
{
    return {BuildNumbers(), BuildResultsCard(), BuildCoins(), BuildConfetti(), BuildToast()};
}

} // namespace Brevane
