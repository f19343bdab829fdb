#pragma once

#include "engine/Component.h"

namespace engine {

class RectTransform;

/// A screen-space overlay: the root of a tree of widgets drawn over the field.
///
/// Its rectangle covers the screen. A scaler maps a layout made for a screen `referenceWidth`
/// pixels wide to the actual width: the canvas's scale is the screen width ÷ `referenceWidth`, so
/// widget sizes and positions are in reference pixels locally and in screen pixels in the world.
/// Canvases with a higher `sortingOrder` are drawn over those with a lower one; equal orders
/// follow the hierarchy, later on top. An enabled canvas inside another one is a layer of its own.
class Canvas final : public Component {
public:
    /// The portrait phone screen the game's layouts are made for, in pixels; also the engine's
    /// screen until a front end gives its own.
    static constexpr float REFERENCE_WIDTH = 1242;
    static constexpr float REFERENCE_HEIGHT = 2688;

    int sortingOrder = 0;
    /// Width of the screen the layout was made for, in pixels; 0 or less keeps one unit per pixel.
    float referenceWidth = REFERENCE_WIDTH;

    /// Screen pixels per reference pixel.
    [[nodiscard]] float scaleFactor() const;
    /// The canvas's own rectangle (added to its object when missing).
    [[nodiscard]] RectTransform& rectTransform();
    /// Fits the canvas to the current screen when the screen size or the scaler changed since the
    /// last fit. The interface system calls this every frame.
    void Refresh();

    void OnEnable() override;

private:
    float _fittedWidth = 0;
    float _fittedHeight = 0;
    float _fittedScale = 0;
};

} // namespace engine
