/*
 * Replays the events queued since the last frame onto a list of touches, with the mouse button
 * acting as one more finger, and answers the static input reads from the result. `Snapshot` first
 * ages the touches left from the frame before, then feeds the queue in order through `Begin`,
 * `MoveTo` and `End`. `Claim` takes a finger out of the list that `fieldTouches` rebuilds on
 * demand, so claims on a new touch must come after the snapshot that begins it and before the
 * field reads its input.
 */
#include "InputState.h"

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

// An ended touch counts as not found, so a finger that lands again in the same frame gets a new
// entry. The pointer goes into `_touches` and must not be kept across a `Begin`, which may
// reallocate it.
Touch* InputState::FindTouch(int fingerId)
{
    const auto it = _byFinger.find(fingerId);
    if (it == _byFinger.end()) {
        return nullptr;
    }
    Touch& t = _touches[it->second];
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled ? &t : nullptr;
}

void InputState::Begin(int fingerId, Vector2 position)
{
    // A second beginning for a finger still down only moves its touch, so no duplicate appears.
    if (Touch* existing = FindTouch(fingerId)) {
        existing->position = position;
        return;
    }
    // A new touch is nobody's yet, whatever the last one of this finger was.
    _claimed.erase(fingerId);
    // The size before the push is the index the new touch will have.
    _byFinger[fingerId] = _touches.size();
    _touches.push_back({fingerId, position, TouchPhase::Began});
}

void InputState::MoveTo(int fingerId, Vector2 position)
{
    if (Touch* t = FindTouch(fingerId)) {
        // A touch that moves in its first frame stays `Began`, or readers would miss its start.
        if (t->phase != TouchPhase::Began) {
            t->phase = TouchPhase::Moved;
        }
        t->position = position;
    }
}

void InputState::End(int fingerId, Vector2 position)
{
    if (Touch* t = FindTouch(fingerId)) {
        t->position = position;
        // A touch that begins and ends between two frames still shows its beginning first.
        t->phase = t->phase == TouchPhase::Began ? TouchPhase::Began : TouchPhase::Ended;
        // The end is put off to the next snapshot: a tap within frame 1 reads `Began` in frame 1,
        // `Ended` in frame 2 and is gone in frame 3.
        if (t->phase == TouchPhase::Began) {
            _endAfterBegin.push_back(fingerId);
        }
    }
}

void InputState::Snapshot(InputQueue& queue)
{
    // Last frame's ended touches go; the rest rest until moved.
    std::erase_if(_touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // The erase above shifts the remaining touches, so the old indices no longer hold.
    _byFinger.clear();
    for (std::size_t i = 0; i < _touches.size(); ++i) {
        _touches[i].phase = TouchPhase::Stationary;
        _byFinger[_touches[i].fingerId] = i;
    }
    // Runs after the loop that sets every phase to `Stationary`, which would otherwise overwrite
    // the delayed `Ended`.
    for (int id : _endAfterBegin) {
        if (Touch* t = FindTouch(id)) {
            t->phase = TouchPhase::Ended;
        }
    }
    // A claim lasts as long as its touch.
    std::erase_if(_claimed, [this](int id) { return !_byFinger.contains(id); });
    _endAfterBegin.clear();
    // These last one frame, while `_button` and `_pointer` carry over until an event changes them.
    _buttonDown = false;
    _scroll = 0;
    _backDown = false;

    for (const InputQueue::Event& e : queue._events) {
        switch (e.kind) {
        case InputQueue::Event::Kind::PointerMove:
            _pointer = e.position;
            if (_button) {
                MoveTo(MOUSE_FINGER, e.position);
            }
            break;
        case InputQueue::Event::Kind::PointerDown:
            _pointer = e.position;
            // A repeated press while the button is held moves the pointer but begins nothing.
            if (!_button) {
                _button = true;
                _buttonDown = true;
                Begin(MOUSE_FINGER, e.position);
            }
            break;
        case InputQueue::Event::Kind::PointerUp:
            _pointer = e.position;
            if (_button) {
                _button = false;
                End(MOUSE_FINGER, e.position);
            }
            break;
        case InputQueue::Event::Kind::Touch:
            // The pointer follows the latest touch, as on a phone.
            _pointer = e.position;
            if (e.phase == TouchPhase::Began) {
                Begin(e.fingerId, e.position);
            } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
                // A cancelled touch takes the same path, so readers see it as `Ended`.
                End(e.fingerId, e.position);
            } else {
                MoveTo(e.fingerId, e.position);
            }
            break;
        case InputQueue::Event::Kind::Scroll:
            // Several scroll events in one frame add up: 1 and 0.5 read as 1.5.
            _scroll += e.scroll;
            break;
        case InputQueue::Event::Kind::Back:
            _backDown = true;
            break;
        }
    }
    queue._events.clear();
    _fieldTouchesStale = true;
}

void InputState::Claim(int fingerId)
{
    // Claiming a finger again changes nothing, so the list is not rebuilt for it.
    if (_claimed.insert(fingerId).second) {
        _fieldTouchesStale = true;
    }
}

const std::vector<Touch>& InputState::fieldTouches()
{
    // Rebuilt once per read after a change, so that many claims in one frame cost linear time.
    if (_fieldTouchesStale) {
        _fieldTouches.clear();
        for (const Touch& t : _touches) {
            if (!_claimed.contains(t.fingerId)) {
                _fieldTouches.push_back(t);
            }
        }
        _fieldTouchesStale = false;
    }
    return _fieldTouches;
}

void InputQueue::PointerMove(Vector2 position) { _events.push_back({Event::Kind::PointerMove, 0, position}); }

void InputQueue::PointerButton(Vector2 position, bool down)
{
    _events.push_back({down ? Event::Kind::PointerDown : Event::Kind::PointerUp, 0, position});
}

void InputQueue::TouchEvent(int fingerId, Vector2 position, TouchPhase phase)
{
    _events.push_back({Event::Kind::Touch, fingerId, position, phase});
}

void InputQueue::Scroll(float delta)
{
    // The phase only fills the place before `delta`; the scroll case never reads it.
    _events.push_back({Event::Kind::Scroll, 0, Vector2{}, TouchPhase::Began, delta});
}

void InputQueue::Back() { _events.push_back({Event::Kind::Back, 0, Vector2{}}); }

namespace {
InputState& State() { return Engine::Current().inputState(); }
int s_screenWidth = static_cast<int>(Canvas::REFERENCE_WIDTH);
int s_screenHeight = static_cast<int>(Canvas::REFERENCE_HEIGHT);
} // namespace

int Input::touchCount() { return static_cast<int>(State().fieldTouches().size()); }
// `at` throws on an index outside the list; a negative one turns into a huge unsigned value and
// throws too.
Touch Input::GetTouch(int index) { return State().fieldTouches().at(static_cast<std::size_t>(index)); }
const std::vector<Touch>& Input::touches() { return State().fieldTouches(); }
Vector2 Input::mousePosition() { return State().pointer(); }
bool Input::GetMouseButton(int button) { return button == 0 && State().button(); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && State().buttonDown(); }
float Input::mouseScrollDelta() { return State().scroll(); }
bool Input::GetBackDown() { return State().backDown(); }

int Screen::width() { return s_screenWidth; }
int Screen::height() { return s_screenHeight; }
void Screen::SetSize(int width, int height)
{
    // Keeps each side at 1 or more, so a 0 by 0 size is stored as 1 by 1.
    s_screenWidth = std::max(1, width);
    s_screenHeight = std::max(1, height);
}

} // namespace engine
