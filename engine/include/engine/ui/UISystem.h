#pragma once

#include "engine/EngineSystem.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class ScrollRect;
class Selectable;
struct Touch;

/// Hit testing, clicks, scrolling and state tints of the interface widgets.
///
/// Order, bottom to top: canvases by sort order, then hierarchy order; inside a canvas, parents
/// under their children and earlier siblings under later ones. The pointer hits the topmost
/// enabled graphic with `raycastTarget` whose rectangle (within any scroll view's clip) holds it;
/// that graphic blocks everything below, and the hit goes to the nearest enabled button or toggle
/// and scroll view at or above it. A press and a release over the same widget click it once; a
/// drag beyond `DRAG_THRESHOLD` inside a scroll view scrolls it instead. A touch that begins over
/// a graphic blocking the pointer belongs to the interface for its whole life: `Input`, which
/// the field reads, never lists it. A touch that begins over nothing blocking reaches the field
/// even when it later moves over a widget. The back key clicks the one `Button::cancel` that
/// nothing covers.
class UISystem final : public EngineSystem {
public:
    /// Distance the pointer travels before a press inside a scroll view becomes a drag, in
    /// reference pixels (scaled to the screen like the scroll view).
    static constexpr float DRAG_THRESHOLD = 24;

    struct Hit {
        Graphic* graphic = nullptr;
        Selectable* selectable = nullptr;
        ScrollRect* scrollRect = nullptr;
    };
    /// One graphic to draw, with its bounds and clip in screen pixels.
    struct DrawItem {
        Graphic* graphic = nullptr;
        Rect rect;
        bool clipped = false;
        Rect clip;
    };

    /// What the pointer would hit at `screenPoint` (pixels, origin bottom left).
    [[nodiscard]] Hit Raycast(Vector2 screenPoint);
    /// Every enabled graphic of every active canvas, bottom to top.
    [[nodiscard]] std::vector<DrawItem> DrawList();

    void OnInput() override;
    void OnLateFrame(float deltaTime, float unscaledDeltaTime) override;

private:
    friend class Canvas;
    friend class Selectable;

    struct Pointer {
        Ref<Selectable> pressed;
        Ref<ScrollRect> scrollRect;
        Vector2 pressPosition;
        bool dragging = false;
        bool inside = false;
    };

    void Register(Canvas& canvas);
    void Register(Selectable& selectable);
    /// Drops dead and hidden canvases, fits the rest to the screen, sorts them bottom to top.
    void PrepareCanvases();
    /// Follows one touch; true when it begins over a graphic that blocks the pointer.
    bool HandleTouch(const Touch& touch);
    /// The back key: clicks the cancel button that nothing covers, if there is one.
    void PressBack();
    void MarkStates();

    std::vector<Ref<Canvas>> _canvases;
    std::vector<Ref<Selectable>> _selectables;
    /// By finger, so that many fingers at once cost no search.
    std::unordered_map<int, Pointer> _pointers;
    std::vector<Ref<Selectable>> _marked;
};

} // namespace engine
