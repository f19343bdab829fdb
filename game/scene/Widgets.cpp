/*
 * Builds interface trees out of small static helpers that keep no state between calls. The layout
 * functions turn paper-style measures into anchors, pivot, size and offset; the Add functions
 * create a child under the given parent, attach its components and hand back a pointer to the
 * widget. Images, texts and buttons start from `AddBox`, while label buttons, translated texts and
 * sliders are composed from those. A text has to hold its key before it reaches `Translated`,
 * which reads the key from the widget itself.
 */
#include "scene/Widgets.h"

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/BonusSprites.h"
#include "services/i18n/I18nElement.h"

#include <utility>

namespace Brevane {

// Anchor and pivot both sit on the parent's top-left corner. The engine's y grows upward, so the
// sign of `y` is flipped: `TopLeft(20, 30, w, h)` gives an offset of (20, -30), which is 30 below
// the top edge.
engine::RectTransform::Def Widgets::TopLeft(float x, float y, float w, float h)
{
    return {
        .anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .sizeDelta = {w, h}, .anchoredPosition = {x, -y}};
}

// Measured from the bottom edge, so `y` already points the engine's way and keeps its sign, unlike
// in `TopLeft`.
engine::RectTransform::Def Widgets::BottomLeft(float x, float y, float w, float h)
{
    return {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .sizeDelta = {w, h}, .anchoredPosition = {x, y}};
}

engine::RectTransform::Def Widgets::Centre(float w, float h)
{
    return {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .sizeDelta = {w, h}};
}

// The anchors span the whole parent, so `sizeDelta` is what is added to its size and has to be
// negative to shrink it. The offset then moves the centre by half the difference of opposite
// insets. `Inset(10, 20, 30, 40)` gives a size of (-40, -60) and an offset of (-10, 10): in a 200
// × 200 parent, a 160 × 140 box.
engine::RectTransform::Def Widgets::Inset(float left, float top, float right, float bottom)
{
    return {.anchorMin = {0, 0},
            .anchorMax = {1, 1},
            .pivot = {0.5f, 0.5f},
            .sizeDelta = {-(left + right), -(top + bottom)},
            .anchoredPosition = {(left - right) / 2, (bottom - top) / 2}};
}

// Only the x anchors are spread, so a width of 0 means exactly the parent's width while `h` stays
// an absolute height. The pivot on the top edge makes the band hang down from `top`.
engine::RectTransform::Def Widgets::TopBand(float top, float h)
{
    return {.anchorMin = {0, 1},
            .anchorMax = {1, 1},
            .pivot = {0.5f, 1},
            .sizeDelta = {0, h},
            .anchoredPosition = {0, -top}};
}

engine::RectTransform::Def Widgets::BottomBand(float h)
{
    return {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, h}};
}

// The caller owns the returned root, and with it the tree built under it.
std::unique_ptr<engine::GameObject> Widgets::CanvasRoot(const std::string& name, int sortingOrder)
{
    auto root = std::make_unique<engine::GameObject>(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Sized to the screen when the canvas is first enabled; until then a reference screen.
    canvas->rectTransform().Set({.anchorMin = {0, 0},
                                 .anchorMax = {0, 0},
                                 .sizeDelta = {engine::Canvas::REFERENCE_WIDTH, engine::Canvas::REFERENCE_HEIGHT}});
    return root;
}

engine::RectTransform* Widgets::AddBox(engine::GameObject& parent, const std::string& name,
                                       const engine::RectTransform::Def& box)
{
    auto* rect = parent.CreateChild(name)->AddComponent<engine::RectTransform>();
    rect->Set(box);
    return rect;
}

// A stretching box has no size of its own here: its `sizeDelta` is a difference from the parent's,
// often zero or negative. Boxes from `TopLeft`, `BottomLeft` and `Centre` with a positive size get
// a face; those from `Inset` and the two bands get null. Fractions of a pixel are cut off, so
// 300.7 becomes 300.
std::shared_ptr<engine::Sprite> Widgets::RoundedFace(const engine::RectTransform::Def& box)
{
    if (box.anchorMin != box.anchorMax || box.sizeDelta.x <= 0 || box.sizeDelta.y <= 0) {
        return nullptr;
    }
    return BonusSprites::Panel(static_cast<int>(box.sizeDelta.x), static_cast<int>(box.sizeDelta.y), CORNER_RADIUS);
}

engine::Image* Widgets::AddImage(engine::GameObject& parent, const std::string& name,
                                 const engine::RectTransform::Def& box, engine::Color color,
                                 std::shared_ptr<engine::Sprite> sprite)
{
    auto* image = AddBox(parent, name, box)->gameObject().AddComponent<engine::Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    return image;
}

engine::Text* Widgets::AddText(engine::GameObject& parent, const std::string& name,
                               const engine::RectTransform::Def& box, const std::string& text, const TextStyle& style)
{
    auto* widget = AddBox(parent, name, box)->gameObject().AddComponent<engine::Text>();
    widget->text = text;
    widget->fontSize = style.size;
    widget->bold = style.bold;
    widget->alignment = style.alignment;
    widget->color = style.color;
    widget->raycastTarget = false;
    return widget;
}

// `text` must not be null and must already hold its key.
engine::Text* Widgets::Translated(engine::Text* text)
{
    // The key is fixed now: a manager waking first may rewrite the text (naming the game in it).
    text->gameObject().AddComponent<GameUtils::I18nElement>()->SetKey(text->text);
    return text;
}

engine::Button* Widgets::AddButton(engine::GameObject& parent, const std::string& name,
                                   const engine::RectTransform::Def& box, engine::Color color,
                                   std::shared_ptr<engine::Sprite> sprite)
{
    // Starts from `AddBox` and not `AddImage`, which would turn `raycastTarget` off; the button
    // needs its image to catch the pointer.
    engine::GameObject& o = AddBox(parent, name, box)->gameObject();
    auto* image = o.AddComponent<engine::Image>();
    image->color = color;
    image->sprite = sprite != nullptr ? std::move(sprite) : RoundedFace(box);
    auto* button = o.AddComponent<engine::Button>();
    button->colors.disabledColor = UiPalette::DISABLED_TINT;
    return button;
}

void Widgets::SetFaces(engine::Button& button, engine::Color live, engine::Color dead)
{
    // Works on a copy of the block, so the fields not set below keep the button's present values.
    engine::ColorBlock colors = button.colors;
    colors.normalColor = live;
    colors.highlightedColor = live;
    colors.selectedColor = live;
    // Each colour channel drops to 80% and alpha is kept: a live (0.10, 0.50, 0.24) is pressed as
    // (0.08, 0.40, 0.192).
    colors.pressedColor = live * engine::Color{0.8f, 0.8f, 0.8f, 1};
    colors.disabledColor = dead;
    button.colors = colors;
}

engine::Text* Widgets::AddTranslatedText(engine::GameObject& parent, const std::string& name,
                                         const engine::RectTransform::Def& box, const std::string& key,
                                         const TextStyle& style)
{
    return Translated(AddText(parent, name, box, key, style));
}

engine::Button* Widgets::AddLabelButton(engine::GameObject& parent, const std::string& name,
                                        const engine::RectTransform::Def& box, engine::Color color,
                                        const std::string& label, const TextStyle& style, float margin)
{
    engine::Button* button = AddButton(parent, name, box, color);
    // The label takes no pointer, so a press on the words still reaches the button's image. With
    // the default margin of 16, a 300 × 100 button leaves 268 × 68 for the text.
    Translated(AddText(button->gameObject(), "label", Inset(margin, margin, margin, margin), label, style));
    return button;
}

engine::Slider* Widgets::AddSlider(engine::GameObject& parent, const std::string& name,
                                   const engine::RectTransform::Def& box, engine::Color track, engine::Color fill,
                                   const std::string& fillName)
{
    engine::GameObject& o = AddImage(parent, name, box, track)->gameObject();
    auto* slider = o.AddComponent<engine::Slider>();
    // The fill keeps the full size of the track; the `Filled` type is what lets a part of it be
    // drawn, so the rectangle itself need not be resized.
    engine::Image* fillImage = AddImage(o, fillName, Inset(0, 0, 0, 0), fill);
    fillImage->type = engine::Image::Type::Filled;
    slider->SetFillRect(fillImage->rectTransform());
    return slider;
}

// Goes through the link made by `SetFillRect`, so it does not depend on the child's name. Null
// when the slider has no fill or the fill carries no image.
engine::Image* Widgets::FillOf(const engine::Slider& slider)
{
    engine::RectTransform* fill = slider.fillRect();
    return fill != nullptr ? fill->gameObject().GetComponent<engine::Image>() : nullptr;
}

} // namespace Brevane
