#pragma once

#include "engine/Input.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

/// Turns the raw events queued between frames into the frame's input snapshot.
///
/// The left button is a finger: pressing it begins a touch (finger id −1), moving while held moves
/// it, releasing ends it. A touch that ended is reported as Ended for one frame, then dropped.
class InputState {
public:
    /// Consumes `queue` and builds this frame's snapshot.
    void Snapshot(InputQueue& queue);

    [[nodiscard]] const std::vector<Touch>& touches() const { return _touches; }
    [[nodiscard]] Vector2 pointer() const { return _pointer; }
    [[nodiscard]] bool button() const { return _button; }
    [[nodiscard]] bool buttonDown() const { return _buttonDown; }
    [[nodiscard]] bool buttonUp() const { return _buttonUp; }
    [[nodiscard]] float scroll() const { return _scroll; }

    static constexpr int MOUSE_FINGER = -1;

private:
    Touch* FindTouch(int fingerId);
    void Begin(int fingerId, Vector2 position);
    void MoveTo(int fingerId, Vector2 position);
    void End(int fingerId, Vector2 position);

    std::vector<Touch> _touches;
    /// Index in `_touches` of each finger's latest touch, so that many fingers cost no search.
    std::unordered_map<int, std::size_t> _byFinger;
    std::vector<int> _endAfterBegin;
    Vector2 _pointer;
    bool _button = false;
    bool _buttonDown = false;
    bool _buttonUp = false;
    float _scroll = 0;
};

} // namespace engine
