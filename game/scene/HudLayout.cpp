#include "scene/HudLayout.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/Game.h"
#include "scene/UiPalette.h"
#include "scene/UiSprites.h"
#include "scene/Widgets.h"
#include "ui/CanvasMain.h"

namespace Brevane {
namespace {

using engine::TextAnchor;

constexpr Widgets::TextStyle LEVEL{.size = 64, .bold = true};
constexpr Widgets::TextStyle COINS{.size = 64, .bold = true};
constexpr Widgets::TextStyle COINS_TOTAL{
    .size = 44, .bold = true, .alignment = TextAnchor::MiddleLeft, .color = UiPalette::TEXT_SOFT};
constexpr Widgets::TextStyle COINS_TOTAL_LABEL{
    .size = 44, .alignment = TextAnchor::MiddleRight, .color = UiPalette::TEXT_SOFT};
constexpr Widgets::TextStyle MULTIPLIER{.size = 80, .bold = true, .color = UiPalette::CORAL};
constexpr Widgets::TextStyle BANNER{.size = Widgets::FONT_TITLE, .bold = true, .color = UiPalette::TEXT_ON_WARM};

} // namespace

HudLayout::Hud HudLayout::Build(Game& game)
{
    Hud hud;
    hud.root = Widgets::CanvasRoot("CanvasMain", SORTING_ORDER);
    auto* main = hud.root->AddComponent<CanvasMain>();
    main->game = &game;

    // Reference layout of the band, 1242 wide: [12 settings 156] [168 level 396] [416 slider 816]
    // [836 next level 1076] [pause 1086..1230]; the buttons are a finger's size (144, over 44 CSS
    // pixels on a phone); the counters span the width below; the multiplier is centred under them,
    // with room for its shake (up to 1.2 times its size).
    engine::GameObject& band =
        Widgets::AddImage(*hud.root, "bandTop", Widgets::TopBand(0, TOP_BAND_HEIGHT), UiPalette::BAND)->gameObject();
    main->buttonSetting = Widgets::AddButton(band, "buttonSetting", Widgets::TopLeft(12, 12, 144, 144), UiPalette::TEXT,
                                             UiSprites::Gear());
    main->textLevel = Widgets::AddText(band, "textLevel", Widgets::TopLeft(168, 34, 228, 100), "1", LEVEL);
    main->slider =
        Widgets::AddSlider(band, "slider", Widgets::TopLeft(416, 64, 400, 40), UiPalette::TRACK, UiPalette::ORANGE);
    main->textNextLevel = Widgets::AddText(band, "textNextLevel", Widgets::TopLeft(836, 34, 240, 100), "2", LEVEL);
    main->textCoins = Widgets::AddText(band, "textCoins", Widgets::TopLeft(24, 162, 1194, 80), "", COINS);
    // The lifetime total, named: the label left of the centre, the amount right of it.
    Widgets::AddTranslatedText(band, "labelCoinsTotal", Widgets::TopLeft(24, 244, 585, 56), "Lifetime coins",
                               COINS_TOTAL_LABEL);
    main->textCoinsTotal =
        Widgets::AddText(band, "textCoinsTotal", Widgets::TopLeft(633, 244, 585, 56), "", COINS_TOTAL);
    main->tMultiplicator =
        Widgets::AddText(band, "tMultiplicator", Widgets::TopLeft(471, 320, 300, 96), "", MULTIPLIER);
    main->tMultiplicator->gameObject().SetActive(false);

    engine::GameObject& banner =
        Widgets::AddImage(*hud.root, "levelComplete", Widgets::Centre(1000, 260), UiPalette::ORANGE)->gameObject();
    Widgets::Translated(Widgets::AddText(banner, "text", Widgets::TopLeft(40, 75, 920, 110), "LEVEL COMPLETE", BANNER));
    banner.SetActive(false);
    hud.levelComplete = &banner;
    hud.canvasMain = main;
    return hud;
}

} // namespace Brevane
