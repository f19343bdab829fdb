#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace engine {

/// A line or block of text in its rectangle, in the graphic's colour.
class Text final : public Graphic {
public:
    std::string text;
    /// Height of the font in local units (reference pixels under a scaled canvas).
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
};

} // namespace engine
