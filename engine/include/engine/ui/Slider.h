#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A bar that shows a value between a minimum and a maximum.
///
/// The value is always kept inside the range (whichever way round the range is given); a value
/// that is not a number counts as the minimum. The fill rectangle shows the value's share of the
/// range: a filled image gets it as its fill amount, any other fill stretches from the left of
/// its parent to that share.
class Slider final : public Component {
public:
    [[nodiscard]] float minValue() const { return _minValue; }
    /// Sets the low end; the value is clamped again.
    void SetMinValue(float value);
    [[nodiscard]] float maxValue() const { return _maxValue; }
    /// Sets the high end; the value is clamped again.
    void SetMaxValue(float value);

    [[nodiscard]] float value() const { return _value; }
    void SetValue(float value);
    /// The value's position in the range, 0 at `minValue` to 1 at `maxValue`; 0 for an empty range.
    [[nodiscard]] float normalizedValue() const;

    /// Rounds every value to the nearest whole number.
    [[nodiscard]] bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    [[nodiscard]] RectTransform* fillRect() const { return _fillRect.get(); }
    void SetFillRect(RectTransform* fill);

private:
    void Apply(float value);
    void UpdateFill();

    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    Ref<RectTransform> _fillRect;
};

} // namespace engine
