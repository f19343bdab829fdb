#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Base of the widgets the player presses (buttons, toggles): interactable flag, tints per state
/// and the click path shared by the pointer and the automation driver.
///
/// The interface system works out the state every frame: disabled when not interactable, pressed
/// while a pointer that went down on it is still over it, highlighted while the pointer hovers it,
/// normal otherwise. It then fades the target graphic's tint toward that state's colour, so every
/// front end draws the same tint.
class Selectable : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    ColorBlock colors;
    /// The graphic the tints apply to; when empty, the first graphic on this object.
    Ref<Graphic> targetGraphic;

    /// Interactable, enabled, active in the hierarchy and under no disabled canvas.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] State state() const;
    /// The tint currently applied, mid-fade included.
    [[nodiscard]] Color currentTint() const { return _tint; }

    /// Clicks the widget as a pointer would. Does nothing and answers false when it is not
    /// interactable; otherwise runs the click and answers true.
    bool Click();

    void OnEnable() override;

protected:
    /// What a click does.
    virtual void OnClick() = 0;

private:
    friend class UISystem;

    [[nodiscard]] Graphic* TintTarget() const;
    /// Moves the tint toward the current state's colour by `unscaledDeltaTime` of the fade.
    void UpdateTint(float unscaledDeltaTime);

    bool _hovered = false;
    bool _pressed = false;
    bool _registered = false;
    bool _snapTint = true;
    Color _tint = Color::White();
    Color _fadeFrom = Color::White();
    Color _fadeTo = Color::White();
    float _fadeElapsed = 0;
};

} // namespace engine
