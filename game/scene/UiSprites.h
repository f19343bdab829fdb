#pragma once

#include "engine/Sprite.h"

#include <memory>

namespace Brevane {

/// The interface's glyphs, painted in code in white so that images tint them: the settings gear
/// and the video mark of the shop's free-level buttons.
class UiSprites {
public:
    UiSprites() = delete;

    /// Registered under "Sprites/UI/Gear".
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Gear();
    /// A play mark in a rounded screen; registered under "Sprites/UI/Video".
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Video();
};

} // namespace Brevane
