/*
 * Turns SDL events into game input and front-end actions. Pointer, wheel and touch events go
 * straight into the input queue and yield Action::None, while quitting, focus, window changes and
 * a few keys are returned for the caller to act on. Positions are first brought to drawable pixels
 * and then through the letterbox into the game's rectangle, so SetSizes has to be called whenever
 * the window or drawable changes, before further events are translated.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include <algorithm>
#include <cassert>

namespace platform {

void SdlEventTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                                  bool letterboxed)
{
    assert(windowWidth > 0 && windowHeight > 0 && drawableWidth > 0 && drawableHeight > 0 &&
           "window sizes must be positive");
    // Where assertions are compiled out, a zero size still becomes 1, which keeps the divisions in
    // FromWindow defined.
    _windowWidth = std::max(1, windowWidth);
    _windowHeight = std::max(1, windowHeight);
    _drawableWidth = std::max(1, drawableWidth);
    _drawableHeight = std::max(1, drawableHeight);
    _letterbox =
        letterboxed ? Letterbox(_drawableWidth, _drawableHeight) : Letterbox::Whole(_drawableWidth, _drawableHeight);
}

engine::Vector2 SdlEventTranslator::FromWindow(float x, float y) const
{
    // Mouse positions arrive in window units, which differ from pixels on high-density displays.
    // With a window 800 wide and a drawable 1600 wide, x = 100 becomes 200.
    const float sx = static_cast<float>(_drawableWidth) / static_cast<float>(_windowWidth);
    const float sy = static_cast<float>(_drawableHeight) / static_cast<float>(_windowHeight);
    return {x * sx, y * sy};
}

engine::Vector2 SdlEventTranslator::FromNormalised(float x, float y) const
{
    // Finger positions are fractions of the window, so the drawable size alone is enough: 0.5 of
    // 1600 is 800.
    return {x * static_cast<float>(_drawableWidth), y * static_cast<float>(_drawableHeight)};
}

SdlEventTranslator::Action SdlEventTranslator::Translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        return Action::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
        return Action::FocusLost;
    case SDL_APP_DIDENTERFOREGROUND:
        return Action::FocusGained;
    case SDL_WINDOWEVENT:
        return TranslateWindow(event.window);
    case SDL_KEYDOWN:
        // A held key repeats its key-down event; dropping the repeats makes one press give one
        // action.
        if (event.key.repeat != 0) {
            return Action::None;
        }
        if (event.key.keysym.sym == SDLK_ESCAPE) {
            return Action::Escape;
        }
        if (event.key.keysym.sym == SDLK_F12) {
            return Action::Screenshot;
        }
        if (event.key.keysym.sym == SDLK_p) {
            return Action::PauseKey;
        }
        return Action::None;
    case SDL_MOUSEMOTION:
        // SDL also reports touches as mouse events under this id. The same finger arrives through
        // the finger events, so taking both would count it twice.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            _queue.PointerMove(_letterbox.ToGameClamped(
                FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
        }
        return Action::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            const engine::Vector2 at =
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // A release is passed on wherever it happens, clamped to the game's edge, so a drag
            // that ends over the bars does not leave the button held. A press outside the game's
            // rectangle is dropped.
            if (event.type == SDL_MOUSEBUTTONUP) {
                _queue.PointerButton(_letterbox.ToGameClamped(at), false);
            } else if (const std::optional<engine::Vector2> inside = _letterbox.ToGame(at)) {
                _queue.PointerButton(*inside, true);
            }
        }
        return Action::None;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            // Positive away from the user, whatever the system's "natural scrolling" says.
            const float delta = event.wheel.preciseY;
            _queue.Scroll(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -delta : delta);
        }
        return Action::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        TranslateTouch(event.tfinger, event.type);
        return Action::None;
    default:
        return Action::None;
    }
}

SdlEventTranslator::Action SdlEventTranslator::TranslateWindow(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        return Action::Quit;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return Action::FocusLost;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return Action::FocusGained;
    // SDL sends this for every change of size and SDL_WINDOWEVENT_RESIZED only for some, so the
    // latter is left to the default case.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return Action::Resized;
    case SDL_WINDOWEVENT_EXPOSED:
        return Action::Exposed;
    default:
        return Action::None;
    }
}

void SdlEventTranslator::TranslateTouch(const SDL_TouchFingerEvent& event, Uint32 type)
{
    // Touches SDL makes up from the mouse: the mouse already is a finger.
    if (event.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    const engine::Vector2 at = FromNormalised(event.x, event.y);
    // A finger that lands on the bars gets no id, so FingerId answers -1 for its later motion and
    // lift and those are dropped too, even if it slides into the game. One that began inside is
    // followed everywhere, clamped to the edge.
    if (type == SDL_FINGERDOWN && !_letterbox.ToGame(at)) {
        return;
    }
    const engine::Vector2 position = _letterbox.ToGameClamped(at);
    const int id = FingerId(event.touchId, event.fingerId, type == SDL_FINGERDOWN);
    if (id < 0) {
        return;
    }
    if (type == SDL_FINGERDOWN) {
        _queue.TouchEvent(id, position, engine::TouchPhase::Began);
    } else if (type == SDL_FINGERMOTION) {
        _queue.TouchEvent(id, position, engine::TouchPhase::Moved);
    } else {
        _queue.TouchEvent(id, position, engine::TouchPhase::Ended);
        // Freed after the end is queued, so that the next finger to land may take over the number.
        ReleaseFinger(id);
    }
}

// Maps SDL's pair of device and finger to a small id that stays the same until the finger lifts.
// Only a touch that begins may create an entry; for other unknown fingers the result is -1.
int SdlEventTranslator::FingerId(SDL_TouchID touch, SDL_FingerID finger, bool begin)
{
    for (const Finger& f : _fingers) {
        if (f.touch == touch && f.finger == finger) {
            return f.id;
        }
    }
    if (!begin) {
        return -1;
    }
    int id = 0;
    // Finds the lowest id not in use. With fingers 0 and 1 down and 0 lifted, the next finger
    // becomes 0 while the other remains 1.
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.id == id; })) {
        ++id;
    }
    _fingers.push_back({touch, finger, id});
    return id;
}

void SdlEventTranslator::ReleaseFinger(int id)
{
    std::erase_if(_fingers, [id](const Finger& f) { return f.id == id; });
}

} // namespace platform
