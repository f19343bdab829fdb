#pragma once

#include "engine/Vector2.h"

#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen, in pixels with the origin at the bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

/// The input of the current frame, a snapshot taken at the frame's start. The touches are those
/// of the field: a touch that began over an interface widget blocking the pointer belongs to the
/// interface and is never listed here.
class Input {
public:
    [[nodiscard]] static int touchCount();
    [[nodiscard]] static Touch GetTouch(int index);
    [[nodiscard]] static const std::vector<Touch>& touches();
    /// The pointer (mouse) position in pixels, origin at the bottom left.
    [[nodiscard]] static Vector2 mousePosition();
    /// Button 0 is the left button.
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    /// Wheel movement this frame, positive away from the user.
    [[nodiscard]] static float mouseScrollDelta();
    /// Whether the back key (Esc, a phone's back button) went down this frame.
    [[nodiscard]] static bool GetBackDown();
};

/// Size of the screen (the window's drawable area) in pixels.
class Screen {
public:
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    static void SetSize(int width, int height);
};

/// Where front ends and drivers push raw input between frames; the engine turns it into the
/// next frame's snapshot.
class InputQueue {
public:
    /// The pointer moved to `position` (pixels, origin bottom left).
    void PointerMove(Vector2 position);
    /// The left button went down or up at `position`.
    void PointerButton(Vector2 position, bool down);
    /// A touch event; `phase` is Began, Moved or Ended.
    void TouchEvent(int fingerId, Vector2 position, TouchPhase phase);
    void Scroll(float delta);
    /// The back key (Esc, a phone's back button) was pressed.
    void Back();

private:
    friend class InputState;
    struct Event {
        enum class Kind { PointerMove, PointerDown, PointerUp, Touch, Scroll, Back } kind;
        int fingerId = 0;
        Vector2 position;
        TouchPhase phase = TouchPhase::Began;
        float scroll = 0;
    };
    std::vector<Event> _events;
};

} // namespace engine
