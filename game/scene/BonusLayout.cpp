#include "scene/BonusLayout.h"

#include "bonus/BonusBooster.h"
#include "bonus/BonusTimer.h"
#include "bonus/BoostClock.h"
#include "bonus/ButtonBonus.h"
#include "bonus/PopupDay.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/Utils.h"
#include "scene/BonusSprites.h"
#include "scene/UiPalette.h"
#include "scene/Widgets.h"

#include <string>

namespace Brevane {
namespace {

using Def = engine::RectTransform::Def;

// Sort orders of the HUD and of the menu in the shared layout.
constexpr int HUD_SORTING_ORDER = 10;
constexpr int MENU_SORTING_ORDER = 20;

constexpr engine::Color CREAM{0.99f, 0.97f, 0.92f, 1};
constexpr engine::Color DARK_TEXT{0.17f, 0.2f, 0.25f, 1};
constexpr engine::Color BACKDROP{0.05f, 0.07f, 0.1f, 0.62f};

// Anchored to the left, right or centre of the parent, at `x`, `y` from that anchor.
Def AtLeft(float x, float y, float w, float h)
{
    return {.anchorMin = {0, 0.5f},
            .anchorMax = {0, 0.5f},
            .pivot = {0, 0.5f},
            .sizeDelta = {w, h},
            .anchoredPosition = {x, y}};
}
Def AtRight(float x, float y, float w, float h)
{
    return {.anchorMin = {1, 0.5f},
            .anchorMax = {1, 0.5f},
            .pivot = {1, 0.5f},
            .sizeDelta = {w, h},
            .anchoredPosition = {x, y}};
}
Def AtCentre(float x, float y, float w, float h) { return {.sizeDelta = {w, h}, .anchoredPosition = {x, y}}; }
// A square in the parent's upper-right corner, its centre inset a little.
Def AtCorner(float size)
{
    // Inside the corner, so the badge never leaves its button.
    return {.anchorMin = {1, 1},
            .anchorMax = {1, 1},
            .sizeDelta = {size, size},
            .anchoredPosition = {-size / 2 - 8, -size / 2 - 8}};
}
// The whole of the parent.
const Def FILL{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};

engine::GameObject& AddRect(engine::GameObject& parent, const std::string& name, const Def& def)
{
    engine::GameObject* o = parent.CreateChild(name);
    o->AddComponent<engine::RectTransform>()->Set(def);
    return *o;
}

engine::Image* AddImage(engine::GameObject& parent, const std::string& name, const Def& def,
                        std::shared_ptr<engine::Sprite> sprite, engine::Color color, bool catchesPointer)
{
    auto* image = AddRect(parent, name, def).AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = catchesPointer;
    return image;
}

engine::Image* AddIcon(engine::GameObject& parent, const Def& def, std::shared_ptr<engine::Sprite> sprite)
{
    return AddImage(parent, "Icon", def, std::move(sprite), engine::Color::White(), false);
}

engine::Text* AddText(engine::GameObject& parent, const std::string& name, const Def& def, const std::string& text,
                      float fontSize, engine::Color color)
{
    auto* t = AddRect(parent, name, def).AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = true;
    t->raycastTarget = false;
    return t;
}

// A button drawn as a rounded panel in `color`; its tints keep the colour, darker when pressed and
// grey when it cannot be pressed.
engine::Button* AddButton(engine::GameObject& parent, const std::string& name, const Def& def, engine::Color color)
{
    const int w = static_cast<int>(def.sizeDelta.x);
    const int h = static_cast<int>(def.sizeDelta.y);
    engine::Image* image = AddImage(parent, name, def, BonusSprites::Panel(w, h, Brevane::Widgets::CORNER_RADIUS),
                                    engine::Color::White(), true);
    auto* button = image->gameObject().AddComponent<engine::Button>();
    engine::ColorBlock colors = button->colors;
    colors.normalColor = color;
    colors.highlightedColor = color;
    colors.selectedColor = color;
    colors.pressedColor = {color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, 1};
    // Opaque, so that what a disabled button covers (the coin timer's indicator) stays hidden.
    colors.disabledColor = UiPalette::DISABLED_TINT;
    button->colors = colors;
    return button;
}

void AddVideoBadge(engine::GameObject& button)
{
    AddIcon(button, AtCorner(92), BonusSprites::VideoBadge())->gameObject().name = "Video";
}

// The HUD and menu builders make these roots canvases; a root that is not one yet becomes one
// here, at its place in the shared sort order.
void EnsureCanvas(engine::GameObject& root, int sortingOrder)
{
    if (root.GetComponent<engine::Canvas>() == nullptr) {
        root.AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    }
}

BonusTimer* BuildTimer(engine::GameObject& band)
{
    engine::GameObject& object = AddRect(band, "BonusTimer", AtLeft(40, 0, 440, 220));
    auto* timer = object.AddComponent<BonusTimer>();

    timer->iTimer =
        AddImage(object, "iTimer", FILL, BonusSprites::Panel(440, 220, Brevane::Widgets::CORNER_RADIUS), CREAM, true);
    engine::GameObject& indicator = timer->iTimer->gameObject();
    AddIcon(indicator, AtLeft(20, 0, 150, 150), BonusSprites::Clock());
    // Wide enough for "0:00" to "5:00" on one line.
    timer->tTimer =
        AddText(indicator, "tTimer", AtLeft(176, 0, 256, 180), BoostClock::Format(BonusTimer::TIME), 96, DARK_TEXT);

    // Drawn over the indicator at rest; slides its own width aside while the boost runs.
    timer->bStart = AddButton(object, "bStart", AtLeft(0, 0, 440, 220), UiPalette::BLUE);
    engine::GameObject& start = timer->bStart->gameObject();
    AddIcon(start, AtLeft(28, 0, 150, 150), BonusSprites::Coin());
    // Left of the video badge in the corner.
    AddText(start, "Label", AtLeft(178, 0, 160, 180), "X2", 96, engine::Color::White());
    AddVideoBadge(start);
    return timer;
}

BonusBooster* BuildBooster(engine::GameObject& band)
{
    engine::GameObject& object = AddRect(band, "BonusBooster", AtRight(-40, 0, 700, 220));
    auto* booster = object.AddComponent<BonusBooster>();

    booster->iTimer = AddImage(object, "iTimer", AtLeft(0, 0, 400, 180),
                               BonusSprites::Panel(400, 180, Brevane::Widgets::CORNER_RADIUS), CREAM, true);
    engine::GameObject& indicator = booster->iTimer->gameObject();
    AddIcon(indicator, AtLeft(16, 0, 130, 130), BonusSprites::Bolt());
    booster->tTimer =
        AddText(indicator, "tTimer", AtLeft(150, 0, 230, 160), BoostClock::Format(BonusBooster::TIME), 90, DARK_TEXT);

    booster->bExplosion = AddButton(object, "bExplosion", AtRight(0, 0, 260, 220), UiPalette::BLUE);
    engine::GameObject& start = booster->bExplosion->gameObject();
    AddIcon(start, AtCentre(-50, 0, 140, 140), BonusSprites::Bolt());
    // Below the video badge in the corner.
    AddText(start, "Label", AtCentre(60, -44, 130, 120), "X5", 80, engine::Color::White());
    AddVideoBadge(start);
    return booster;
}

ButtonBonus* BuildButtonBonus(engine::GameObject& menu)
{
    // The left half of the menu's bottom band.
    engine::GameObject& object = AddRect(menu, "ButtonBonus",
                                         {.anchorMin = {0, 0},
                                          .anchorMax = {0.5f, 0},
                                          .pivot = {0.5f, 0},
                                          .sizeDelta = {0, BonusLayout::MENU_BAND_HEIGHT}});
    auto* bonus = object.AddComponent<ButtonBonus>();
    // The size of the play button beside it, the same distance from the middle: after a won level
    // the offer and going on weigh the same.
    bonus->button = AddButton(object, "bBonus", AtCentre(0, 0, 561, 300), Utils::StringToColor("#ffab26"));
    // Without an offer it is plainly dead: flat and pale under its ink.
    bonus->button->colors.disabledColor = UiPalette::MUTED;
    engine::GameObject& button = bonus->button->gameObject();
    bonus->textBonus = Brevane::Widgets::Translated(
        AddText(button, "textBonus", AtCentre(-50, 58, 400, 100), "", 64, UiPalette::TEXT));
    // Dark text reads on both of the button's faces, the warm one and the blue of an offer.
    bonus->textNb = AddText(button, "textNb", AtCentre(-24, -56, 430, 112), "", 88, UiPalette::TEXT);
    AddVideoBadge(button);
    return bonus;
}

std::unique_ptr<engine::GameObject> BuildPopupDay()
{
    auto root = std::make_unique<engine::GameObject>("PopupDay");
    root->AddComponent<engine::Canvas>()->sortingOrder = BonusLayout::POPUP_DAY_SORTING_ORDER;
    auto* popup = root->AddComponent<PopupDay>();

    // A dimmed backdrop over the whole screen, holding the card.
    popup->panel = AddImage(*root, "panel", FILL, nullptr, BACKDROP, true);
    engine::GameObject& panel = popup->panel->gameObject();
    engine::GameObject& card = AddImage(panel, "Window", AtCentre(0, 0, 900, 1040),
                                        BonusSprites::Panel(900, 1040, Brevane::Widgets::CORNER_RADIUS), CREAM, true)
                                   ->gameObject();
    Brevane::Widgets::Translated(AddText(card, "Title", AtCentre(0, 410, 820, 120), "Daily gift", 84, DARK_TEXT));
    AddIcon(card, AtCentre(0, 130, 380, 380), BonusSprites::Gift());
    popup->text = AddText(card, "text", AtCentre(0, -150, 820, 150), "", 120, DARK_TEXT);
    popup->button = AddButton(card, "button", AtCentre(0, -370, 560, 180), UiPalette::GREEN);
    Brevane::Widgets::Translated(
        AddText(popup->button->gameObject(), "Label", FILL, "Collect", 72, engine::Color::White()));
    panel.SetActive(false);
    return root;
}

} // namespace

BonusLayout::Widgets BonusLayout::Build(engine::GameObject& canvasMain, engine::GameObject& canvasMenu)
{
    EnsureCanvas(canvasMain, HUD_SORTING_ORDER);
    EnsureCanvas(canvasMenu, MENU_SORTING_ORDER);

    Widgets w;
    engine::GameObject& band =
        AddRect(canvasMain, "BonusBand",
                {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, HUD_BAND_HEIGHT}});
    w.bonusTimer = BuildTimer(band);
    w.bonusBooster = BuildBooster(band);
    w.buttonBonus = BuildButtonBonus(canvasMenu);
    w.bBonus = w.buttonBonus->button;
    w.popupDayRoot = BuildPopupDay();
    w.popupDay = w.popupDayRoot->GetComponent<PopupDay>();
    return w;
}

} // namespace Brevane
