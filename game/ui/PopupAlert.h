#pragma once

#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Brevane {

/// A message with a title, a text and one button that closes it; a component on its own panel
/// object, shown by activating that object and hidden by deactivating it.
class PopupAlert : public engine::Component {
public:
    engine::Button* button = nullptr;
    engine::Text* title = nullptr;
    engine::Text* text = nullptr;

    /// Sets the title and the text, both language keys with `arguments` in their placeholders,
    /// then shows the panel.
    void Show(const std::string& ti, const std::string& te, const std::vector<std::string>& arguments = {});
    void Hide();

    /// Wires the buttons, the first time the panel is shown.
    void Awake() override;
};

} // namespace Brevane
