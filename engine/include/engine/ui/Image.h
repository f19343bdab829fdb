#pragma once

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

/// A sprite stretched over its rectangle; with `Type::Filled` only the left `fillAmount` share
/// of it is drawn (slider fills, gauges).
class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };

    /// None draws a plain rectangle in the colour.
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;

    /// Share of a filled image that is drawn, 0 to 1.
    [[nodiscard]] float fillAmount() const { return _fillAmount; }
    /// Clamps to 0..1; not a number counts as 0.
    void SetFillAmount(float amount);

private:
    float _fillAmount = 1;
};

} // namespace engine
