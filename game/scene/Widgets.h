#pragma once

#include "engine/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "scene/UiPalette.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
struct Sprite;
} // namespace engine

namespace Brevane {

/// Small builders for the interface layouts. Every measure is in reference pixels of the
/// 1242-pixel-wide layout; boxes are given from their parent's top-left corner with y growing
/// downward, as a layout is drawn on paper.
class Widgets {
public:
    Widgets() = delete;

    /// Font sizes, reference pixels.
    static constexpr float FONT_SMALL = 40;
    static constexpr float FONT_BODY = 52;
    static constexpr float FONT_TITLE = 84;
    /// Line height of the interface font (Comfortaa) per pixel of font size.
    static constexpr float LINE_HEIGHT = 1.115f;
    /// The one corner radius of every button, card and panel, reference pixels.
    static constexpr int CORNER_RADIUS = 40;

    struct TextStyle {
        float size = FONT_BODY;
        bool bold = false;
        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
        engine::Color color = UiPalette::TEXT;
    };

    /// A `w` × `h` box whose top-left corner sits `x` right of and `y` below the parent's.
    [[nodiscard]] static engine::RectTransform::Def TopLeft(float x, float y, float w, float h);
    /// A `w` × `h` box whose bottom-left corner sits `x` right of and `y` above the parent's.
    [[nodiscard]] static engine::RectTransform::Def BottomLeft(float x, float y, float w, float h);
    /// A `w` × `h` box centred on the parent.
    [[nodiscard]] static engine::RectTransform::Def Centre(float w, float h);
    /// The parent's box less the given insets.
    [[nodiscard]] static engine::RectTransform::Def Inset(float left, float top, float right, float bottom);
    /// A full-width band `h` high along the parent's top edge, `top` below it.
    [[nodiscard]] static engine::RectTransform::Def TopBand(float top, float h);
    /// A full-width band `h` high along the parent's bottom edge.
    [[nodiscard]] static engine::RectTransform::Def BottomBand(float h);

    /// A screen-space overlay root with its canvas and full-screen rectangle.
    [[nodiscard]] static std::unique_ptr<engine::GameObject> CanvasRoot(const std::string& name, int sortingOrder);

    static engine::RectTransform* AddBox(engine::GameObject& parent, const std::string& name,
                                         const engine::RectTransform::Def& box);
    /// A white face with the interface's rounded corners for a box of a fixed size; none (a plain
    /// rectangle) for a box that stretches with its parent.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> RoundedFace(const engine::RectTransform::Def& box);
    /// A plain rectangle in `color`, or `sprite` tinted by it. Decoration: it catches no pointer.
    static engine::Image* AddImage(engine::GameObject& parent, const std::string& name,
                                   const engine::RectTransform::Def& box, engine::Color color,
                                   std::shared_ptr<engine::Sprite> sprite = nullptr);
    /// A text that catches no pointer.
    static engine::Text* AddText(engine::GameObject& parent, const std::string& name,
                                 const engine::RectTransform::Def& box, const std::string& text,
                                 const TextStyle& style);
    /// Makes `text` self-translating, its current text the key; returns it.
    static engine::Text* Translated(engine::Text* text);
    /// A text that shows the translation of the key `key` in the current language and follows
    /// every change of language.
    static engine::Text* AddTranslatedText(engine::GameObject& parent, const std::string& name,
                                           const engine::RectTransform::Def& box, const std::string& key,
                                           const TextStyle& style);
    /// A button drawn in `color` as a rounded face (or `sprite` tinted by it).
    static engine::Button* AddButton(engine::GameObject& parent, const std::string& name,
                                     const engine::RectTransform::Def& box, engine::Color color,
                                     std::shared_ptr<engine::Sprite> sprite = nullptr);
    /// Gives a white-faced `button` its face colours: `live` while it can be pressed (darker while
    /// pressed), `dead` when it cannot.
    static void SetFaces(engine::Button& button, engine::Color live, engine::Color dead);
    /// A button with a centred self-translating label filling it less `margin` on each side.
    static engine::Button* AddLabelButton(engine::GameObject& parent, const std::string& name,
                                          const engine::RectTransform::Def& box, engine::Color color,
                                          const std::string& label, const TextStyle& style, float margin = 16);
    /// A bar on a track in `track`, its fill (named `fillName`) in `fill` over the whole bar,
    /// drawn as a share of it. Range 0 to 1.
    static engine::Slider* AddSlider(engine::GameObject& parent, const std::string& name,
                                     const engine::RectTransform::Def& box, engine::Color track, engine::Color fill,
                                     const std::string& fillName = "fill");
    /// The fill image of a slider made by `AddSlider`.
    [[nodiscard]] static engine::Image* FillOf(const engine::Slider& slider);
};

} // namespace Brevane
