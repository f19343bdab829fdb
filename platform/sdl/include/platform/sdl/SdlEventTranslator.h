#pragma once

#include "engine/Input.h"
#include "engine/Vector2.h"
#include "platform/sdl/Letterbox.h"

#include <SDL.h>

#include <vector>

namespace platform {

/// Turns SDL's events into the engine's raw input and tells the front end what else happened.
///
/// The left mouse button is a finger (`InputQueue::PointerButton`/`PointerMove`), real touches
/// become touches with small finger ids (0 for the first finger down, the lowest free id for the
/// next), the wheel scrolls. SDL's y grows downward and its mouse works in window coordinates;
/// the engine gets pixels of the game's rectangle (`Letterbox`) with the origin at its bottom
/// left. A press or touch that begins in a letterbox bar is dropped; one that began inside and
/// slides into a bar stays at the edge. The mouse events SDL synthesises from touches (and the
/// touches it synthesises from the mouse) are ignored, so one finger is one touch.
class SdlEventTranslator {
public:
    /// What an event asks of the front end besides input. `Exposed`: the window's picture must be
    /// drawn again (the system lost it).
    enum class Action { None, Quit, Escape, Screenshot, PauseKey, FocusLost, FocusGained, Resized, Exposed };

    explicit SdlEventTranslator(engine::InputQueue& queue) : _queue(queue) {}

    /// The window's size in SDL's window coordinates and its drawable size in pixels (they differ
    /// on high-density screens). Both must be positive.
    /// With `letterboxed` false the game fills the whole drawable area, whatever its shape.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, bool letterboxed = true);

    /// Queues the input `event` carries and returns what else it asks for.
    Action Translate(const SDL_Event& event);

    /// Where the game sits in the drawable area.
    [[nodiscard]] const Letterbox& letterbox() const { return _letterbox; }

private:
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int id;
    };

    /// A point in window coordinates, or a touch point normalised to [0, 1], as drawable pixels
    /// (origin top left).
    [[nodiscard]] engine::Vector2 FromWindow(float x, float y) const;
    [[nodiscard]] engine::Vector2 FromNormalised(float x, float y) const;
    void TranslateTouch(const SDL_TouchFingerEvent& event, Uint32 type);
    static Action TranslateWindow(const SDL_WindowEvent& event);
    /// The engine finger id of an SDL finger; with `begin`, a new one is handed out when unknown.
    int FingerId(SDL_TouchID touch, SDL_FingerID finger, bool begin);
    void ReleaseFinger(int id);

    engine::InputQueue& _queue;
    int _windowWidth = 1;
    int _windowHeight = 1;
    int _drawableWidth = 1;
    int _drawableHeight = 1;
    Letterbox _letterbox;
    std::vector<Finger> _fingers;
};

} // namespace platform
