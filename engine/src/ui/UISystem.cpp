/*
 * Routes touches, wheel and back presses to widgets and lists the graphics to draw. Raycast and
 * DrawList prepare the canvases and walk them the same way, so the graphic drawn last at a point
 * is also the one hit there. OnInput handles touches first, then back and wheel, and finally marks
 * the hovered and pressed widgets. OnLateFrame turns those marks into tints. Canvases and
 * selectables join through Register and are dropped here once they are gone or inactive.
 */
#include "engine/ui/UISystem.h"

#include "InputState.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_set>

namespace engine {
namespace {

// Rectangles that do not overlap give zero width or height, never a negative size.
Rect Intersect(const Rect& a, const Rect& b)
{
    const float x = std::max(a.x, b.x);
    const float y = std::max(a.y, b.y);
    const float xMax = std::min(a.xMax(), b.xMax());
    const float yMax = std::min(a.yMax(), b.yMax());
    return {x, y, std::max(0.0f, xMax - x), std::max(0.0f, yMax - y)};
}

// Sibling indices from the scene root down to `object`: comparing two keys compares hierarchy
// order.
std::vector<std::size_t> HierarchyKey(const GameObject& object)
{
    std::vector<std::size_t> key;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        const std::vector<std::unique_ptr<GameObject>>* siblings = nullptr;
        if (o->parent() != nullptr) {
            siblings = &o->parent()->children();
        } else if (o->scene() != nullptr) {
            siblings = &o->scene()->roots();
        }
        std::size_t index = 0;
        if (siblings != nullptr) {
            const auto it =
                std::find_if(siblings->begin(), siblings->end(), [o](const auto& s) { return s.get() == o; });
            index = static_cast<std::size_t>(it - siblings->begin());
        }
        key.push_back(index);
    }
    // The indices were gathered from the object upwards. The third child of the first root gets
    // {0, 2}, which sorts after its parent's {0}.
    std::reverse(key.begin(), key.end());
    return key;
}

// Walks one canvas's widgets in drawing order, calling `visit(graphic, rect, clip)` for each
// enabled graphic with a rectangle. Enabled canvases below are layers of their own and skipped.
template <class Visit>
class CanvasWalk {
public:
    CanvasWalk(const GameObject& root, Visit& visit) : _root(root), _visit(visit) {}

    void Run() { Object(_root, std::nullopt); }

private:
    // Visits an object's own graphics before its children, so later visits lie on top. The clip is
    // passed by value: narrowing it affects this object and its descendants, not its siblings.
    void Object(const GameObject& o, std::optional<Rect> clip)
    {
        if (!o.activeInHierarchy()) {
            return;
        }
        // The root carries the canvas being walked and must not be skipped as a nested one.
        if (&o != &_root) {
            if (const auto* nested = o.GetComponent<Canvas>(); nested && nested->enabled()) {
                return;
            }
        }
        const std::size_t viewportCount = _viewports.size();
        // This object is the viewport of a scroll rect further up, so clipping starts here.
        // Objects beside the viewport, such as a scroll bar, stay unclipped.
        if (std::find(_viewports.begin(), _viewports.end(), &o) != _viewports.end()) {
            clip = Clip(o, clip);
        }
        if (const auto* scroll = o.GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
            const RectTransform* view = scroll->ViewRect();
            // The scroll rect is its own viewport and clips from here. A null view means there is
            // no rectangle at all, and Clip then leaves the clip as it was.
            if (view == nullptr || &view->gameObject() == &o) {
                clip = Clip(o, clip);
            } else {
                _viewports.push_back(&view->gameObject());
            }
        }
        for (const auto& component : o.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic == nullptr || !graphic->enabled()) {
                continue;
            }
            if (const RectTransform* rect = graphic->rectTransform()) {
                _visit(*graphic, *rect, clip);
            }
        }
        for (const auto& child : o.children()) {
            Object(*child, clip);
        }
        // Forgets the viewport noted at this object, as it matters only below it.
        _viewports.resize(viewportCount);
    }

    static std::optional<Rect> Clip(const GameObject& o, std::optional<Rect> clip)
    {
        const auto* rect = o.GetComponent<RectTransform>();
        if (rect == nullptr) {
            return clip;
        }
        const Rect bounds = rect->WorldRect();
        // Nested scroll rects narrow each other: only the area common to both stays visible.
        return clip ? Intersect(*clip, bounds) : bounds;
    }

    const GameObject& _root;
    Visit& _visit;
    std::vector<const GameObject*> _viewports;
};

template <class Visit>
void WalkCanvas(const Canvas& canvas, Visit visit)
{
    CanvasWalk<Visit>(canvas.gameObject(), visit).Run();
}

} // namespace

void UISystem::Register(Canvas& canvas)
{
    const auto known =
        std::find_if(_canvases.begin(), _canvases.end(), [&](const Ref<Canvas>& c) { return c.get() == &canvas; });
    if (known == _canvases.end()) {
        _canvases.emplace_back(&canvas);
    }
}

void UISystem::Register(Selectable& selectable)
{
    // The flag replaces a search through the list. OnLateFrame clears it when it drops the widget,
    // so enabling the widget again adds it again.
    if (!selectable._registered) {
        selectable._registered = true;
        _selectables.emplace_back(&selectable);
    }
}

void UISystem::PrepareCanvases()
{
    // An inactive canvas leaves the list; its OnEnable registers it again.
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c || !c->isActiveAndEnabled(); });
    struct Keyed {
        std::vector<std::size_t> key;
        int order;
        Ref<Canvas> canvas;
    };
    // Hierarchy keys are built once per canvas, since building them inside the comparison would
    // repeat the walk up the tree.
    std::vector<Keyed> keyed;
    keyed.reserve(_canvases.size());
    for (const Ref<Canvas>& c : _canvases) {
        c->Refresh();
        keyed.push_back({HierarchyKey(c->gameObject()), c->sortingOrder, c});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // The sorting order comes first and hierarchy order breaks ties, so of two canvases with
        // equal order the later one in the tree draws on top.
        return a.order != b.order ? a.order < b.order : a.key < b.key;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        _canvases[i] = keyed[i].canvas;
    }
}

UISystem::Hit UISystem::Raycast(Vector2 screenPoint)
{
    PrepareCanvases();
    // Runs backwards because the canvas drawn last is the topmost.
    for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it) {
        Graphic* top = nullptr;
        WalkCanvas(**it, [&](Graphic& graphic, const RectTransform& rect, const std::optional<Rect>& clip) {
            if (graphic.raycastTarget && (!clip || clip->Contains(screenPoint)) &&
                rect.WorldRect().Contains(screenPoint)) {
                // Each later match overwrites the earlier one, which leaves the graphic drawn
                // last.
                top = &graphic;
            }
        });
        // A canvas with no raycast target at the point lets it through to the canvas below.
        if (top == nullptr) {
            continue;
        }
        Hit hit{top, nullptr, nullptr};
        const GameObject* canvasRoot = &(*it)->gameObject();
        // Searches from the graphic up to the canvas root for the nearest enabled selectable and,
        // separately, the nearest enabled scroll rect. A button inside a list yields both, so one
        // press can become a click or a drag.
        for (const GameObject* o = &top->gameObject(); o != nullptr; o = o->parent()) {
            if (hit.selectable == nullptr) {
                for (Selectable* s : o->GetComponents<Selectable>()) {
                    // Tests enabled, not IsInteractable: a widget that is switched off for input
                    // still takes the hit instead of passing it to a parent.
                    if (s->enabled()) {
                        hit.selectable = s;
                        break;
                    }
                }
            }
            if (hit.scrollRect == nullptr) {
                if (auto* scroll = o->GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
                    hit.scrollRect = scroll;
                }
            }
            if (o == canvasRoot) {
                break;
            }
        }
        return hit;
    }
    return {};
}

std::vector<UISystem::DrawItem> UISystem::DrawList()
{
    PrepareCanvases();
    std::vector<DrawItem> items;
    for (const Ref<Canvas>& canvas : _canvases) {
        WalkCanvas(*canvas, [&](Graphic& graphic, const RectTransform& rect, const std::optional<Rect>& clip) {
            // The flag tells an unclipped graphic from one whose clip is empty.
            items.push_back({&graphic, rect.WorldRect(), clip.has_value(), clip.value_or(Rect{})});
        });
    }
    return items;
}

void UISystem::OnInput()
{
    InputState& input = Engine::Current().inputState();
    // A copy: claiming a touch rebuilds the field's list, never this one, but stay independent.
    const std::vector<Touch> touches = input.touches();
    for (const Touch& touch : touches) {
        // True comes back only for a touch that began on a graphic, so touches that start beside
        // the UI stay unclaimed.
        if (HandleTouch(touch)) {
            input.Claim(touch.fingerId);
        }
    }
    // Pointers whose touch is gone without an end (a dropped finger) are forgotten.
    std::unordered_set<int> fingers;
    for (const Touch& touch : touches) {
        fingers.insert(touch.fingerId);
    }
    std::erase_if(_pointers, [&fingers](const auto& item) { return !fingers.contains(item.first); });

    if (Input::GetBackDown()) {
        PressBack();
    }
    const float wheel = Input::mouseScrollDelta();
    if (wheel != 0) {
        if (ScrollRect* scroll = Raycast(Input::mousePosition()).scrollRect) {
            scroll->Scroll(wheel);
        }
    }
    // Last, so the marks reflect the pointers as this frame's touches left them.
    MarkStates();
}

bool UISystem::HandleTouch(const Touch& touch)
{
    if (touch.phase == TouchPhase::Began) {
        const Hit hit = Raycast(touch.position);
        // Replaces whatever an earlier press left under the same finger id. A press on nothing is
        // stored too, with no widget and no scroll rect.
        _pointers.insert_or_assign(touch.fingerId,
                                   Pointer{hit.selectable, hit.scrollRect, touch.position, false, true});
        return hit.graphic != nullptr;
    }
    const auto found = _pointers.find(touch.fingerId);
    // A touch whose beginning was not seen here, or which was cancelled, is ignored.
    if (found == _pointers.end()) {
        return false;
    }
    if (touch.phase == TouchPhase::Canceled) {
        _pointers.erase(found);
        return false;
    }
    Pointer* pointer = &found->second;

    ScrollRect* scroll = pointer->scrollRect.get();
    if (!pointer->dragging && scroll != nullptr && scroll->isActiveAndEnabled()) {
        // Scales the threshold from the scroll rect's units to screen pixels: at a world scale of
        // 2 the finger must travel twice as many pixels.
        const float threshold = DRAG_THRESHOLD * scroll->transform().lossyScale().x;
        if (Vector2::Distance(touch.position, pointer->pressPosition) > threshold) {
            // From here on the press scrolls and can no longer click.
            pointer->dragging = true;
            pointer->pressed.reset();
            scroll->BeginDrag(touch.position);
        }
    }
    if (pointer->dragging) {
        // The scroll rect may have vanished or been disabled during the drag; the pointer still
        // counts as dragging, so no click follows.
        if (scroll != nullptr && scroll->isActiveAndEnabled()) {
            scroll->Drag(touch.position);
        }
    } else {
        // Checked on each event, so sliding off the widget cancels the press and sliding back
        // restores it.
        pointer->inside = pointer->pressed && Raycast(touch.position).selectable == pointer->pressed.get();
    }

    if (touch.phase == TouchPhase::Ended) {
        // Copied before the erase, which invalidates `found` and `pointer`. The entry is gone
        // before Click runs, so the click's code finds no press left for this finger.
        const Ref<Selectable> pressed = pointer->inside ? pointer->pressed : Ref<Selectable>();
        _pointers.erase(found);
        if (Selectable* target = pressed.get()) {
            target->Click();
        }
    }
    return false;
}

void UISystem::PressBack()
{
    // Popups cover what lies beneath them, so the one cancel button the pointer could reach at
    // its centre is the top popup's.
    for (const Ref<Selectable>& s : std::vector<Ref<Selectable>>(_selectables)) {
        // The loop runs over a copy of the list because a click may enable widgets, and those
        // register themselves in the original.
        auto* button = dynamic_cast<Button*>(s.get());
        if (button == nullptr || !button->cancel || !button->IsInteractable()) {
            continue;
        }
        const auto* rect = button->gameObject().GetComponent<RectTransform>();
        // A button covered by another raycast target is not what the raycast returns, so it is
        // passed over.
        if (rect != nullptr && Raycast(rect->WorldRect().center()).selectable == button) {
            button->Click();
            // One back press clicks one button. The click may also destroy it, so nothing reads it
            // afterwards.
            return;
        }
    }
}

void UISystem::MarkStates()
{
    // Takes back the marks of the previous call first; widgets destroyed since then are skipped.
    for (const Ref<Selectable>& s : _marked) {
        if (Selectable* selectable = s.get()) {
            selectable->_hovered = false;
            selectable->_pressed = false;
        }
    }
    _marked.clear();
    if (Selectable* hovered = Raycast(Input::mousePosition()).selectable) {
        hovered->_hovered = true;
        _marked.emplace_back(hovered);
    }
    for (const auto& [finger, p] : _pointers) {
        // A press shows only while the finger is over its widget and has not become a scroll.
        if (Selectable* pressed = p.pressed.get(); pressed && p.inside && !p.dragging) {
            pressed->_pressed = true;
            _marked.emplace_back(pressed);
        }
    }
}

void UISystem::OnLateFrame(float /*deltaTime*/, float unscaledDeltaTime)
{
    std::erase_if(_selectables, [](const Ref<Selectable>& s) {
        if (!s) {
            return true;
        }
        if (!s->isActiveAndEnabled()) {
            // Without this reset, Register would take the widget for listed and never add it
            // again.
            s->_registered = false;
            return true;
        }
        return false;
    });
    // Index loop over a fixed count: a tint update never registers widgets, but stay safe.
    const std::size_t count = _selectables.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up by index each time, so a list that grows during the loop leaves no stale
        // iterator behind.
        if (Selectable* s = _selectables[i].get()) {
            s->UpdateTint(unscaledDeltaTime);
        }
    }
}

} // namespace engine
