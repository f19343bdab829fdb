/*
 * Builds the settings panel in code, from its hidden root down to the buttons, and stores the
 * widgets in the manager it returns. Faces are painted into textures at half their size on screen:
 * toggles get an orange face with a white glyph baked in, while the panel and the wide buttons get
 * a white face that their image tints. Each label's text doubles as its translation key. The root
 * is switched off before it gets any component, so the manager's fields can be filled in before it
 * wakes.
 */
#include "scene/SettingsLayout.h"

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/render/TexturePainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/UiPalette.h"
#include "scene/Widgets.h"
#include "services/hub/SettingManager.h"
#include "services/i18n/I18nElement.h"

#include <array>
#include <memory>
#include <string>

namespace Brevane {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Color BACKDROP = UiPalette::BACKDROP;
constexpr Color CREAM = UiPalette::PANEL;
// Ink: it reads on the toggles' orange faces whether they are on or dimmed off.
constexpr Color TEXT_DARK = UiPalette::INK;
constexpr Color ORANGE = UiPalette::ORANGE;
constexpr Color CORAL = UiPalette::CORAL;
constexpr Color BLUE = UiPalette::BLUE;
// Doubles as the neutral tint: an image coloured white shows its sprite unchanged.
constexpr Color WHITE = Color::White();

// Reference pixels.
constexpr Vector2 PANEL_SIZE{1000, 1500};
constexpr Vector2 TOGGLE_SIZE{400, 300};
constexpr Vector2 FLAG_SIZE{300, 200};
// `WideFace` paints at half of this, 380 by 75, so the two have to change together.
constexpr Vector2 WIDE_SIZE{760, 150};
constexpr float TITLE_FONT = 84;
constexpr float LABEL_FONT = 52;
constexpr float BUTTON_FONT = 56;
// Face textures are painted at half the button's reference size.
constexpr int TOGGLE_PIXELS_W = 200;
constexpr int TOGGLE_PIXELS_H = 150;

// The anchors keep their defaults, so `position` is an offset from the parent's centre with y
// pointing up: the title at 630 sits near the top of a panel whose half height is 750.
engine::RectTransform* AddRect(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size)
{
    auto* rect = parent.CreateChild(name)->AddComponent<engine::RectTransform>();
    rect->Set({.sizeDelta = size, .anchoredPosition = position});
    return rect;
}

engine::Text* AddLabel(engine::GameObject& parent, const std::string& name, const std::string& key, Vector2 position,
                       Vector2 size, float fontSize, Color color)
{
    engine::GameObject& o = AddRect(parent, name, position, size)->gameObject();
    auto* text = o.AddComponent<engine::Text>();
    text->text = key;
    text->fontSize = fontSize;
    text->color = color;
    // Added after the text: it takes the text as its key when it wakes.
    o.AddComponent<GameUtils::I18nElement>();
    return text;
}

// `face` may be null, as for the language button: its image has no sprite and a clear tint, and
// the flag and label on top are what shows.
engine::Button* AddButton(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                          std::shared_ptr<engine::Sprite> face, Color color)
{
    engine::GameObject& o = AddRect(parent, name, position, size)->gameObject();
    auto* image = o.AddComponent<engine::Image>();
    image->sprite = std::move(face);
    image->color = color;
    return o.AddComponent<engine::Button>();
}

// One transparent pixel stays free on each side, so a 200 by 150 face fills 198 by 148 and its
// edge isn't cut off by the texture's border.
std::shared_ptr<engine::Texture2D> NewFace(int width, int height, Color color)
{
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    engine::TexturePainter p(*texture);
    p.Clear(Color::Clear());
    // Painted at half the reference size: half the interface's corner radius.
    p.FillRoundedRect({1, 1, static_cast<float>(width - 2), static_cast<float>(height - 2)},
                      static_cast<float>(Widgets::CORNER_RADIUS) / 2, color);
    return texture;
}

// A speaker with two sound waves, in the upper part of a toggle face.
void PaintSpeaker(engine::TexturePainter& p)
{
    // Both waves start as full rings around (104, 100). The patch that hides their left halves
    // begins at x = 60, exactly where the outer ring does (104 - 44), and ends at the centre. It
    // has to match the face's colour.
    p.FillRing({104, 100}, 44, 37, WHITE);
    p.FillRing({104, 100}, 28, 21, WHITE);
    // Covers the waves' left halves, then the speaker is drawn over.
    p.FillRoundedRect({60, 52, 44, 96}, 0, ORANGE);
    p.FillRoundedRect({66, 86, 20, 28}, 3, WHITE);
    const std::array<Vector2, 4> cone{{{84, 86}, {106, 66}, {106, 134}, {84, 114}}};
    p.FillPolygon(cone, WHITE);
}

// Two beamed notes.
void PaintNotes(engine::TexturePainter& p)
{
    p.FillCircle({80, 78}, 12, WHITE);
    p.FillCircle({124, 70}, 12, WHITE);
    // Each stem runs up the right edge of its head: the first ends at x = 86 + 6 = 92, which is 80
    // + 12.
    p.FillRoundedRect({86, 78, 6, 54}, 0, WHITE);
    p.FillRoundedRect({130, 70, 6, 54}, 0, WHITE);
    // The second note stands 8 pixels lower than the first, and the beam drops by the same 8, from
    // 132 to 124, so it meets the tops of both stems.
    const std::array<Vector2, 4> beam{{{86, 132}, {136, 124}, {136, 110}, {86, 118}}};
    p.FillPolygon(beam, WHITE);
}

// A phone between shake marks.
void PaintPhone(engine::TexturePainter& p)
{
    p.FillRoundedRect({82, 64, 36, 72}, 7, WHITE);
    // The screen is a patch in the face's own orange, which makes it look cut out of the phone.
    p.FillRoundedRect({87, 74, 26, 52}, 2, ORANGE);
    // The marks mirror each other around x = 100: they cover 62 to 74 on the left and 126 to 138
    // on the right, 8 pixels clear of the phone, which spans 82 to 118.
    for (const float x : {62.0f, 70.0f, 126.0f, 134.0f}) {
        p.FillRoundedRect({x, 86, 4, 28}, 2, WHITE);
    }
}

std::shared_ptr<engine::Sprite> ToggleFace(const std::string& name, void (*glyph)(engine::TexturePainter&))
{
    auto texture = NewFace(TOGGLE_PIXELS_W, TOGGLE_PIXELS_H, ORANGE);
    // A second painter on the same texture adds the glyph over the finished face, as it doesn't
    // clear first.
    engine::TexturePainter p(*texture);
    glyph(p);
    return engine::Sprite::Create(name, texture);
}

std::shared_ptr<engine::Sprite> WideFace(const std::string& name)
{
    return engine::Sprite::Create(name, NewFace(380, 75, WHITE));
}

engine::Button* AddToggle(engine::GameObject& parent, const std::string& name, const std::string& label,
                          Vector2 position, void (*glyph)(engine::TexturePainter&))
{
    engine::Button* button = AddButton(parent, name, position, TOGGLE_SIZE, ToggleFace(name, glyph), WHITE);
    // The label covers 55 to 135 below the centre, which is y 7.5 to 47.5 in the face's pixels.
    // The glyphs start at 52 or higher, so a new one has to stay above the label too.
    AddLabel(button->gameObject(), "label", label, {0, -95}, {380, 80}, LABEL_FONT, TEXT_DARK);
    return button;
}

engine::Button* AddWideButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                              Vector2 position, Color color)
{
    engine::Button* button = AddButton(parent, name, position, WIDE_SIZE, WideFace(name), color);
    AddLabel(button->gameObject(), "label", label, {0, 0}, {720, 120}, BUTTON_FONT, WHITE)->bold = true;
    return button;
}

} // namespace

GameUtils::SettingManager* SettingsLayout::Build(engine::GameObject& hub)
{
    engine::GameObject* root = hub.CreateChild("SettingManager");
    // Hidden before anything wakes: the panel's creation step runs at its first `Show()`.
    root->SetActive(false);
    root->AddComponent<engine::Canvas>()->sortingOrder = SORTING_ORDER;
    auto* manager = root->AddComponent<GameUtils::SettingManager>();

    auto* backdrop = root->CreateChild("backdrop")->AddComponent<engine::RectTransform>();
    backdrop->Set({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    backdrop->gameObject().AddComponent<engine::Image>()->color = BACKDROP;

    // Centred on the screen, which is taller than the panel at every supported aspect.
    engine::GameObject& content = AddRect(*root, "content", {0, 0}, PANEL_SIZE)->gameObject();
    auto* panelImage = content.AddComponent<engine::Image>();
    // Half of `PANEL_SIZE`, like the other faces, so the corners come out with the same radius as
    // the buttons'.
    panelImage->sprite = engine::Sprite::Create("SettingsPanel", NewFace(500, 750, WHITE));
    panelImage->color = CREAM;
    manager->content = &content;

    AddLabel(content, "title", "Settings", {0, 630}, {900, 120}, TITLE_FONT, TEXT_DARK)->bold = true;

    engine::GameObject& panelBts = AddRect(content, "panelBts", {0, 170}, {880, 700})->gameObject();
    manager->panelBts = &panelBts;
    // The 400 by 300 toggles form two columns 40 pixels apart, and two rows 50 apart: 30 to 330
    // and -320 to -20.
    manager->bSoundEffect = AddToggle(panelBts, "bSoundEffect", "Sound", {-220, 180}, &PaintSpeaker);
    manager->bSoundMusic = AddToggle(panelBts, "bSoundMusic", "Music", {220, 180}, &PaintNotes);
    manager->bVibration = AddToggle(panelBts, "bVibration", "Vibration", {-220, -170}, &PaintPhone);
    // A toggle-sized button holding the flag (set when the panel starts) and its label.
    manager->bLang = AddButton(panelBts, "bLang", {220, -170}, TOGGLE_SIZE, nullptr, Color::Clear());
    // The flag spans -52 to 148 within the button's half height of 150, and the label below it
    // starts at -55, so neither has room to grow towards the other.
    manager->flag =
        AddRect(manager->bLang->gameObject(), "flag", {0, 48}, FLAG_SIZE)->gameObject().AddComponent<engine::Image>();
    // A press on the flag has to reach the language button beneath it.
    manager->flag->raycastTarget = false;
    AddLabel(manager->bLang->gameObject(), "label", "Language", {0, -95}, {380, 80}, LABEL_FONT, TEXT_DARK);

    manager->bDataPrivacy = AddWideButton(content, "bDataPrivacy", "Data privacy", {0, -420}, BLUE);
    // Spans -685 to -535: 40 pixels below the privacy button and 65 above the panel's lower edge
    // at -750.
    manager->bClose = AddWideButton(content, "bClose", "Close", {0, -610}, CORAL);
    manager->bClose->cancel = true;
    return manager;
}

} // namespace Brevane
