#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

#include <array>
#include <cstddef>

namespace engine {
class Camera;
class LineRenderer;
class SpriteRenderer;
} // namespace engine

namespace Brevane {

/// The colours of the field move on as levels pass: a new theme every `LEVELS_PER_THEME` levels,
/// the themes taking turns. Only the background, the arena's floor and its ring change; the
/// blocks keep their black tint, so every floor is light enough for them to read on it. A new
/// theme blends in over `BLEND_SECONDS`.
class FieldTheme : public engine::Component {
public:
    static constexpr int LEVELS_PER_THEME = 10;
    static constexpr float BLEND_SECONDS = 1.0f;
    /// Seconds between two reads of the level.
    static constexpr float CHECK_PERIOD = 0.25f;

    struct Theme {
        engine::Color background;
        engine::Color floor;
        engine::Color ring;
    };
    static const std::array<Theme, 6> THEMES;

    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* floor = nullptr;
    engine::LineRenderer* ring = nullptr;

    /// The theme of `level` (1 and up; anything lower counts as 1).
    [[nodiscard]] static const Theme& ForLevel(int level);

    void Start() override;
    void Update() override;

private:
    void Check();
    void Apply(const Theme& theme);

    Theme _from{};
    Theme _shown{};
    const Theme* _target = nullptr;
    float _blend = 1;
};

} // namespace Brevane
