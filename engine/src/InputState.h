#pragma once

#include "engine/Input.h"

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

/// Turns the raw events queued between frames into the frame's input snapshot.
///
/// The left button is a finger: pressing it begins a touch (finger id −1), moving while held moves
/// it, releasing ends it. A touch that ended is reported as Ended for one frame, then dropped.
///
/// A touch the interface claimed (it began over a widget that blocks the pointer) belongs to the
/// interface for its whole life: `fieldTouches`, which `Input` serves, leaves it out.
class InputState {
public:
    /// Consumes `queue` and builds this frame's snapshot.
    void Snapshot(InputQueue& queue);
    /// Hands the touch of `fingerId` to the interface until it ends.
    void Claim(int fingerId);

    /// Every touch, the interface's own included.
    [[nodiscard]] const std::vector<Touch>& touches() const { return _touches; }
    /// The touches that no widget claimed.
    [[nodiscard]] const std::vector<Touch>& fieldTouches();
    [[nodiscard]] Vector2 pointer() const { return _pointer; }
    [[nodiscard]] bool button() const { return _button; }
    [[nodiscard]] bool buttonDown() const { return _buttonDown; }
    [[nodiscard]] float scroll() const { return _scroll; }
    [[nodiscard]] bool backDown() const { return _backDown; }

    static constexpr int MOUSE_FINGER = -1;

private:
    Touch* FindTouch(int fingerId);
    void Begin(int fingerId, Vector2 position);
    void MoveTo(int fingerId, Vector2 position);
    void End(int fingerId, Vector2 position);

    std::vector<Touch> _touches;
    std::vector<Touch> _fieldTouches;
    bool _fieldTouchesStale = false;
    std::unordered_set<int> _claimed;
    /// Index in `_touches` of each finger's latest touch, so that many fingers cost no search.
    std::unordered_map<int, std::size_t> _byFinger;
    std::vector<int> _endAfterBegin;
    Vector2 _pointer;
    bool _button = false;
    bool _buttonDown = false;
    float _scroll = 0;
    bool _backDown = false;
};

} // namespace engine
