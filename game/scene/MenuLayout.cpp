#include "scene/MenuLayout.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "field/Game.h"
#include "scene/BonusSprites.h"
#include "scene/HudLayout.h"
#include "scene/UiPalette.h"
#include "scene/UiSprites.h"
#include "scene/Widgets.h"
#include "ui/CanvasMenu.h"
#include "ui/ShopItem.h"
#include "ui/ShopItemReset.h"

#include <array>
#include <string>

namespace Brevane {
namespace {

using engine::TextAnchor;

constexpr Widgets::TextStyle HEADER{.size = 80, .bold = true};
constexpr Widgets::TextStyle PLAY{.size = 110, .bold = true, .color = UiPalette::TEXT_ON_WARM};
constexpr Widgets::TextStyle NAME{.size = Widgets::FONT_BODY, .bold = true, .alignment = TextAnchor::MiddleLeft};
constexpr Widgets::TextStyle VALUE{.size = 44, .bold = true};
constexpr Widgets::TextStyle MIN{
    .size = Widgets::FONT_SMALL, .alignment = TextAnchor::MiddleLeft, .color = UiPalette::TEXT_SOFT};
constexpr Widgets::TextStyle MAX{
    .size = Widgets::FONT_SMALL, .alignment = TextAnchor::MiddleRight, .color = UiPalette::TEXT_SOFT};
constexpr Widgets::TextStyle PRICE{.size = Widgets::FONT_BODY, .bold = true, .color = UiPalette::TEXT_ON_ACCENT};
constexpr Widgets::TextStyle LEVELS{.size = Widgets::FONT_SMALL,
                                    .bold = true,
                                    .alignment = TextAnchor::MiddleRight,
                                    .color = UiPalette::TEXT_ON_ACCENT};
constexpr Widgets::TextStyle BULK{.size = Widgets::FONT_BODY, .bold = true, .color = UiPalette::TEXT_ON_ACCENT};
constexpr Widgets::TextStyle FREE{.size = 34, .bold = true, .color = UiPalette::TEXT_ON_ACCENT};
// The prestige rows: light ink on their dark card, the reset in ink on its warm colour.
constexpr Widgets::TextStyle PRESTIGE_NAME{
    .size = Widgets::FONT_BODY, .bold = true, .alignment = TextAnchor::MiddleLeft, .color = UiPalette::PRESTIGE_GOLD};
constexpr Widgets::TextStyle PRESTIGE_VALUE{.size = 46, .bold = true, .color = UiPalette::TEXT_ON_ACCENT};
constexpr Widgets::TextStyle PRESTIGE_MIN{
    .size = Widgets::FONT_SMALL, .alignment = TextAnchor::MiddleLeft, .color = UiPalette::PRESTIGE_SOFT};
constexpr Widgets::TextStyle PRESTIGE_MAX{
    .size = Widgets::FONT_SMALL, .alignment = TextAnchor::MiddleRight, .color = UiPalette::PRESTIGE_SOFT};
constexpr Widgets::TextStyle RESET{.size = 48, .bold = true, .color = UiPalette::INK};
constexpr Widgets::TextStyle HELP{.size = 60, .bold = true, .color = UiPalette::TEXT_ON_ACCENT};

// Rows of the list: 2 resets, the gap, 13 upgrades, and a margin under the last card.
constexpr float CONTENT_HEIGHT =
    2 * CanvasMenu::HEIGHT_ITEM + CanvasMenu::MARGE_BLOCK_ITEMS + 13 * CanvasMenu::HEIGHT_ITEM + 20;

// A row card at the top of the list's content, centred in its slot; the menu moves each copy down.
std::unique_ptr<engine::GameObject> RowCard(const std::string& name, engine::Color color)
{
    auto row = std::make_unique<engine::GameObject>(name);
    row->AddComponent<engine::RectTransform>()->Set({.anchorMin = {0.5f, 1},
                                                     .anchorMax = {0.5f, 1},
                                                     .pivot = {0.5f, 1},
                                                     .sizeDelta = {MenuLayout::ROW_WIDTH, MenuLayout::ROW_HEIGHT},
                                                     .anchoredPosition = {0, -10}});
    auto* card = row->AddComponent<engine::Image>();
    card->color = color;
    card->sprite = BonusSprites::Panel(static_cast<int>(MenuLayout::ROW_WIDTH),
                                       static_cast<int>(MenuLayout::ROW_HEIGHT), Widgets::CORNER_RADIUS);
    card->raycastTarget = false;
    return row;
}

// Card layout, reference pixels from the card's top-left corner: the icon [24..184], the name
// over the whole width, the value, bar and bounds [208..626], the buy button [650..954] and the
// video button [984..1158]. Both buttons are 160 high, a finger's size on a phone, 30 apart.
std::unique_ptr<engine::GameObject> BuildShopItem()
{
    auto row = RowCard("ShopItem", UiPalette::CARD);
    auto* item = row->AddComponent<ShopItem>();
    item->image = Widgets::AddImage(*row, "image", Widgets::TopLeft(24, 80, 160, 160), engine::Color::White());
    item->textName =
        Widgets::Translated(Widgets::AddText(*row, "textName", Widgets::TopLeft(208, 12, 950, 68), "", NAME));
    item->textValue = Widgets::AddText(*row, "textValue", Widgets::TopLeft(208, 92, 418, 56), "", VALUE);
    item->slider =
        Widgets::AddSlider(*row, "slider", Widgets::TopLeft(208, 158, 418, 36), UiPalette::TRACK, UiPalette::GREEN);
    item->textMin = Widgets::AddText(*row, "textMin", Widgets::TopLeft(208, 204, 205, 50), "", MIN);
    item->textMax = Widgets::AddText(*row, "textMax", Widgets::TopLeft(421, 204, 205, 50), "", MAX);

    item->button = Widgets::AddButton(*row, "button", Widgets::TopLeft(650, 104, 304, 160), engine::Color::White());
    Widgets::SetFaces(*item->button, UiPalette::GREEN, UiPalette::MUTED);
    engine::GameObject& buy = item->button->gameObject();
    // The coin and the levels bought ("+10") over the price, which keeps the button's width.
    Widgets::AddImage(buy, "coin", Widgets::TopLeft(14, 10, 52, 52), engine::Color::White(), BonusSprites::Coin());
    Widgets::AddText(buy, ShopItem::LEVELS_NAME, Widgets::TopLeft(74, 8, 222, 56), "", LEVELS);
    item->textCoins = Widgets::AddText(buy, "textCoins", Widgets::TopLeft(4, 70, 296, 80), "", PRICE);
    item->buttonVideo =
        Widgets::AddButton(*row, "buttonVideo", Widgets::TopLeft(984, 104, 174, 160), engine::Color::White());
    Widgets::SetFaces(*item->buttonVideo, UiPalette::BLUE, UiPalette::MUTED);
    engine::GameObject& video = item->buttonVideo->gameObject();
    Widgets::AddImage(video, "icon", Widgets::TopLeft(50, 16, 74, 56), engine::Color::White(), UiSprites::Video());
    Widgets::Translated(Widgets::AddText(video, "label", Widgets::TopLeft(4, 84, 166, 64), "FREE", FREE));
    return row;
}

// The prestige rows on their dark card: the name over the whole width, the value, bars and
// bounds [208..656], the reset [680..982] and its help [1014..1158], both a finger's size.
std::unique_ptr<engine::GameObject> BuildShopItemReset()
{
    auto row = RowCard("ShopItemReset", UiPalette::PRESTIGE);
    auto* item = row->AddComponent<ShopItemReset>();
    // A pale disc under the icon, whose dark blocks would sink into the card.
    Widgets::AddImage(*row, "iconBack", Widgets::TopLeft(24, 80, 160, 160), UiPalette::PRESTIGE_SOFT,
                      BonusSprites::Panel(160, 160, 80));
    item->image = Widgets::AddImage(*row, "image", Widgets::TopLeft(34, 90, 140, 140), engine::Color::White());
    item->textName =
        Widgets::Translated(Widgets::AddText(*row, "textName", Widgets::TopLeft(208, 12, 950, 68), "", PRESTIGE_NAME));
    item->buttonHelp = Widgets::AddLabelButton(*row, "buttonHelp", Widgets::TopLeft(1014, 126, 144, 144),
                                               UiPalette::PRESTIGE_BUTTON, "?", HELP, 8);
    item->textValue = Widgets::AddText(*row, "textValue", Widgets::TopLeft(208, 86, 448, 54), "", PRESTIGE_VALUE);
    item->slider = Widgets::AddSlider(*row, "slider", Widgets::TopLeft(208, 146, 448, 36), UiPalette::TRACK,
                                      engine::Color::White(), "sliderFill");
    item->sliderFill = Widgets::FillOf(*item->slider);
    item->textMin = Widgets::AddText(*row, "textMin", Widgets::TopLeft(208, 186, 220, 48), "", PRESTIGE_MIN);
    item->textMax = Widgets::AddText(*row, "textMax", Widgets::TopLeft(436, 186, 220, 48), "", PRESTIGE_MAX);
    item->sliderNext = Widgets::AddSlider(*row, "sliderNext", Widgets::TopLeft(208, 244, 448, 40), UiPalette::TRACK,
                                          engine::Color::White(), "sliderNextFill");
    item->sliderNextFill = Widgets::FillOf(*item->sliderNext);
    // White image: the reset's colour comes in as the button's state tints.
    item->button = Widgets::AddLabelButton(*row, "button", Widgets::TopLeft(680, 118, 302, 160), engine::Color::White(),
                                           "RESET", RESET, 10);
    item->button->colors.disabledColor = UiPalette::MUTED;
    // Offered only once its progress is full; the row's refresh turns it on.
    item->button->interactable = false;
    return row;
}

// The shop's bulk switch at the header's right end: one label per mode, the menu shows one.
engine::Button* AddBulkSwitch(engine::GameObject& header)
{
    engine::Button* button = Widgets::AddButton(header, "bBulk", Widgets::TopLeft(942, 13, 276, 144), UiPalette::BLUE);
    const std::array<const char*, 3> texts{"x1", "x10", "MAX"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        engine::Text* label = Widgets::AddTranslatedText(button->gameObject(), CanvasMenu::BULK_LABELS[i],
                                                         Widgets::Inset(12, 8, 12, 8), texts[i], BULK);
        label->gameObject().SetActive(i == 0);
    }
    return button;
}

// `build` is a plain function pointer: a builder can capture nothing and has to make a complete
// row from constants alone.
void RegisterTemplate(const std::string& path, std::unique_ptr<engine::GameObject> (*build)())
{
    engine::Resources::Register<engine::Template>(path,
                                                  std::make_shared<engine::Template>(engine::Template{path, build}));
}

} // namespace

void MenuLayout::RegisterTemplates()
{
    RegisterTemplate("Prefabs/Shop/ShopItem", BuildShopItem);
    RegisterTemplate("Prefabs/Shop/ShopItemReset", BuildShopItemReset);
}

MenuLayout::Menu MenuLayout::Build(Game& game)
{
    Menu menu;
    menu.root = Widgets::CanvasRoot("CanvasMenu", SORTING_ORDER);
    auto* canvasMenu = menu.root->AddComponent<CanvasMenu>();
    canvasMenu->game = &game;
    engine::GameObject& root = *menu.root;

    const float top = HudLayout::TOP_BAND_HEIGHT;
    Widgets::AddImage(root, "panel", Widgets::Inset(0, top, 0, 0), UiPalette::PANEL)->raycastTarget = true;
    engine::GameObject& header =
        Widgets::AddImage(root, "header", Widgets::TopBand(top, HEADER_HEIGHT), UiPalette::PANEL_DARK)->gameObject();
    Widgets::Translated(Widgets::AddText(header, "title", Widgets::TopLeft(24, 30, 900, 110), "UPGRADES", HEADER));
    canvasMenu->bBulk = AddBulkSwitch(header);

    engine::Image* view = Widgets::AddImage(
        root, "scrollMenu", Widgets::Inset(0, top + HEADER_HEIGHT, 0, BOTTOM_BAND_HEIGHT), UiPalette::INVISIBLE);
    // The list catches the pointer everywhere, so a drag anywhere in it scrolls.
    view->raycastTarget = true;
    auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
    scroll->content = Widgets::AddBox(view->gameObject(), "content", Widgets::TopBand(0, CONTENT_HEIGHT));
    canvasMenu->content = &scroll->content->gameObject();
    menu.scrollMenu = scroll;

    engine::Image* band =
        Widgets::AddImage(root, "bandBottom", Widgets::BottomBand(BOTTOM_BAND_HEIGHT), UiPalette::PANEL_DARK);
    band->raycastTarget = true;
    canvasMenu->bPlay = Widgets::AddLabelButton(band->gameObject(), "bPlay", Widgets::TopLeft(651, 40, 561, 300),
                                                UiPalette::ORANGE, "PLAY", PLAY);
    menu.canvasMenu = canvasMenu;
    return menu;
}

} // namespace Brevane
