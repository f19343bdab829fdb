/*
 * Keeps a value within a range and shows its share on a fill rectangle. Value, limits and the
 * whole-number switch all go through Apply, which corrects the value and then redraws the fill.
 * The limits may be given in either order.
 */
#include "engine/ui/Slider.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetMinValue(float value)
{
    _minValue = value;
    // Putting the current value through Apply again pulls it into the new range.
    Apply(_value);
}

void Slider::SetMaxValue(float value)
{
    _maxValue = value;
    Apply(_value);
}

void Slider::SetValue(float value) { Apply(value); }

void Slider::SetWholeNumbers(bool whole)
{
    _wholeNumbers = whole;
    Apply(_value);
}

float Slider::normalizedValue() const
{
    const float range = _maxValue - _minValue;
    // Also holds for reversed limits: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return range == 0 ? 0.0f : std::clamp((_value - _minValue) / range, 0.0f, 1.0f);
}

void Slider::SetFillRect(RectTransform* fill)
{
    _fillRect = fill;
    UpdateFill();
}

void Slider::Apply(float value)
{
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    // NaN would pass through the clamp unchanged, so it becomes the minimum here.
    float v = std::isnan(value) ? _minValue : value;
    if (_wholeNumbers) {
        v = std::round(v);
    }
    _value = std::clamp(v, low, high);
    UpdateFill();
}

void Slider::UpdateFill()
{
    RectTransform* fill = _fillRect.get();
    if (fill == nullptr) {
        return;
    }
    const float share = normalizedValue();
    auto* image = fill->gameObject().GetComponent<Image>();
    // A filled image shows the share itself and keeps its rectangle; otherwise the horizontal
    // anchors stretch to the share.
    if (image != nullptr && image->type == Image::Type::Filled) {
        image->SetFillAmount(share);
        return;
    }
    fill->SetAnchorMin({0, fill->anchorMin().y});
    fill->SetAnchorMax({share, fill->anchorMax().y});
}

} // namespace engine
