#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

class RectTransform;

/// Base of the widgets a front end draws (images and texts) over their object's `RectTransform`.
///
/// A front end draws a graphic in `drawColor()`: its own `color` times the tint that a button or
/// toggle targeting it applies for its state. Graphics with `raycastTarget` catch the pointer
/// (whatever their alpha) and hand clicks to the nearest button, toggle or scroll view above them.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    /// The state tint of the button or toggle targeting this graphic; white otherwise.
    [[nodiscard]] Color tint() const { return _tint; }
    [[nodiscard]] Color drawColor() const { return color * _tint; }
    [[nodiscard]] RectTransform* rectTransform() const;

private:
    friend class Selectable;
    Color _tint = Color::White();
};

} // namespace engine
