#pragma once

#include "engine/Component.h"

namespace engine {

/// Base of every component a front end draws: sprites, lines, trails and particles.
///
/// The engine never draws. A front end reads the renderers of the active objects each frame
/// (`DrawList::Collect` gives them in drawing order) and draws them through the scene's camera.
/// A disabled renderer, or one on an inactive object, is not drawn.
class Renderer : public Component {
public:
    /// What a renderer draws, so that a front end picks its drawing without a dynamic cast.
    enum class Kind { Sprite, Line, Trail, Particles };

    /// Draw order: lower values are drawn first, so higher values appear on top.
    int sortingOrder = 0;

    [[nodiscard]] Kind kind() const { return _kind; }
    [[nodiscard]] Renderer* AsRenderer() final { return this; }

protected:
    explicit Renderer(Kind kind) : _kind(kind) {}

private:
    Kind _kind;
};

} // namespace engine
