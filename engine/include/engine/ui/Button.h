#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// A push button: a press and release on it runs its click listeners in the order they were
/// added.
class Button final : public Selectable {
public:
    UIEvent<> onClick;
    /// The button that the back key (Esc, a phone's back button) presses: a popup's close or
    /// cancel button. Only one that nothing covers is pressed, so the back key closes the top
    /// popup and never one beneath another.
    bool cancel = false;

protected:
    void OnClick() override { onClick.Invoke(); }
};

} // namespace engine
