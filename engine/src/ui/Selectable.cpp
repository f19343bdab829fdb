/*
 * Works out a widget's interaction state, passes clicks on and fades its graphic to the state's
 * colour. UISystem sets the hovered and pressed flags and calls UpdateTint on the widgets
 * registered through OnEnable. The state is computed on demand, so a change of any input shows up
 * at the next tint update.
 */
#include "engine/ui/Selectable.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {
namespace {

Color Scaled(Color c, float multiplier)
{
    return {c.r * multiplier, c.g * multiplier, c.b * multiplier, c.a * multiplier};
}

} // namespace

bool Selectable::IsInteractable() const
{
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        // The nearest canvas upwards decides, even if it is disabled; canvases further up are not
        // asked.
        if (const Canvas* canvas = o->GetComponent<Canvas>()) {
            return canvas->enabled();
        }
    }
    return true;
}

Selectable::State Selectable::state() const
{
    // The order is the priority: disabled hides pressed, and pressed hides hovered.
    if (!IsInteractable()) {
        return State::Disabled;
    }
    if (_pressed) {
        return State::Pressed;
    }
    return _hovered ? State::Highlighted : State::Normal;
}

bool Selectable::Click()
{
    if (!IsInteractable()) {
        return false;
    }
    // The click may destroy this widget: nothing of it is touched afterwards.
    OnClick();
    return true;
}

void Selectable::OnEnable()
{
    _snapTint = true;
    Engine::Current().System<UISystem>().Register(*this);
}

Graphic* Selectable::TintTarget() const
{
    // Without a live explicit target, the graphic on the widget's own object is tinted, if there
    // is one.
    if (Graphic* target = targetGraphic.get()) {
        return target;
    }
    return gameObject().GetComponent<Graphic>();
}

void Selectable::UpdateTint(float unscaledDeltaTime)
{
    Color wanted = colors.normalColor;
    switch (state()) {
    case State::Normal:
        break;
    case State::Highlighted:
        wanted = colors.highlightedColor;
        break;
    case State::Pressed:
        wanted = colors.pressedColor;
        break;
    case State::Disabled:
        wanted = colors.disabledColor;
        break;
    }
    wanted = Scaled(wanted, colors.colorMultiplier);

    if (_snapTint) {
        // Shown for the first time (or again): no fade from a state nobody saw.
        _snapTint = false;
        _fadeFrom = wanted;
        _fadeTo = wanted;
        _fadeElapsed = 0;
    } else if (wanted != _fadeTo) {
        // Starts from the colour now shown, so a fade interrupted halfway turns without a jump.
        // Comparing with _fadeTo, not _tint, keeps a running fade from restarting on each update.
        _fadeFrom = _tint;
        _fadeTo = wanted;
        _fadeElapsed = 0;
    }
    _fadeElapsed += unscaledDeltaTime;
    // With a duration of 0.2, an elapsed 0.05 gives 0.25; a duration of 0 shows the new colour at
    // once.
    const float progress =
        colors.fadeDuration > 0 ? std::min(1.0f, _fadeElapsed / colors.fadeDuration) : 1.0f;
    _tint = progress >= 1 ? _fadeTo : Color::Lerp(_fadeFrom, _fadeTo, progress);
    if (Graphic* target = TintTarget()) {
        target->_tint = _tint;
    }
}

} // namespace engine
