#include "scene/FeedbackLayout.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "scene/Widgets.h"
#include "ui/CoinsCountUp.h"
#include "ui/FirstTapHint.h"
#include "ui/FloatingNumbers.h"

#include <string>

namespace Brevane {
namespace {

// Gold, as the coins are.
constexpr engine::Color GOLD{1.0f, 0.84f, 0.25f, 1};
constexpr Widgets::TextStyle NUMBER{.size = 56, .bold = true, .color = GOLD};

constexpr Widgets::TextStyle COUNT_UP{.size = 80, .bold = true, .color = GOLD};
// Ink: it reads on the field's background and on the arena's floor alike.
constexpr Widgets::TextStyle HINT{.size = 84, .bold = true, .color = UiPalette::TEXT};
constexpr Widgets::TextStyle TITLE{.size = 150, .bold = true, .color = UiPalette::TEXT};

} // namespace

std::unique_ptr<engine::GameObject> FeedbackLayout::Build()
{
    auto root = Widgets::CanvasRoot("FloatingNumbers", SORTING_ORDER);
    auto* numbers = root->AddComponent<FloatingNumbers>();
    for (std::size_t i = 0; i < FloatingNumbers::POOL_SIZE; ++i) {
        // Placed by its centre from the screen's bottom left, where the number flies.
        engine::Text* text =
            Widgets::AddText(*root, "number" + std::to_string(i), Widgets::BottomLeft(0, 0, 400, 90), "", NUMBER);
        text->rectTransform()->SetPivot({0.5f, 0.5f});
        text->gameObject().SetActive(false);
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

} // namespace Brevane
