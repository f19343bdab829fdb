#pragma once

#include "engine/Component.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Brevane {

/// A title, a description, an OK and a Cancel button; OK runs the callback of the pending
/// confirmation. A component on its own panel object, shown by activating that object.
class PopupConfirmation : public engine::Component {
public:
    engine::Button* buttonOk = nullptr;
    engine::Button* buttonCancel = nullptr;
    engine::Text* textTitle = nullptr;
    engine::Text* textDescription = nullptr;
    /// The callback of the pending confirmation; set by `Show`, replaced by the next `Show`.
    std::function<void()> cbOk;

    /// Sets the texts, shows the panel, then keeps `callback` as the pending callback.
    void Show(const std::string& title, const std::string& description, std::function<void()> callback);
    void Hide();
    /// Hides the panel first, then runs the pending callback; it runs at most once per `Show`.
    void Confirm();

    /// Wires the buttons, the first time the panel is shown.
    void Awake() override;
};

} // namespace Brevane
