#pragma once

#include "engine/Color.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

/// An engine colour (floats 0 to 1, straight alpha) as SDL's four bytes.
inline SDL_Color ToSdlColor(const engine::Color& c)
{
    const auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

} // namespace platform
