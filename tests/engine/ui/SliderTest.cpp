/*
 * Checks that a slider keeps its value inside its range, whichever of the value, the minimum or
 * the maximum is set last, and that the fill follows the value's share of that range. Each slider
 * is built on a canvas of its own, so no case inherits the value of the one before.
 */
#include "WidgetScene.h"

#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

class SliderValues : public engine::testing::WidgetScene {
protected:
    Slider* MakeSlider(float min, float max)
    {
        GameObject& canvas = MakeCanvas("Canvas")->gameObject();
        RectTransform* bar = MakeRect(canvas, "Slider", {621, 1000}, {800, 60});
        auto* slider = bar->gameObject().AddComponent<Slider>();
        slider->SetMinValue(min);
        slider->SetMaxValue(max);
        return slider;
    }
};

TEST_F(SliderValues, ValuesAreClampedToTheRange)
{
    struct Case {
        float min;
        float max;
        float set;
        float expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The range may be given backwards: 10..2 accepts 5 and holds 11 at 10. NaN must come out as 0
    // and not be stored.
    const Case cases[] = {
        {0, 1, 0.25f, 0.25f}, {0, 1, 1.7f, 1}, {0, 1, -3, 0},       {2, 10, 1, 2},
        {2, 10, 12, 10},      {10, 2, 5, 5},   {10, 2, 11, 10},     {0, 1, nan, 0},
        {5, 5, 7, 5},         {-1, 1, -1, -1}, {0.5f, 9, 1e30f, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " set " << c.set);
        Slider* slider = MakeSlider(c.min, c.max);
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expected);
        // For the range 5..5 the share would be 0 / 0, and a NaN result would fail both
        // comparisons.
        EXPECT_GE(slider->normalizedValue(), 0);
        EXPECT_LE(slider->normalizedValue(), 1);
    }
}

TEST_F(SliderValues, ANewRangeClampsTheValueAgain)
{
    Slider* slider = MakeSlider(0, 10);
    slider->SetValue(8);
    slider->SetMaxValue(4);
    EXPECT_EQ(slider->value(), 4);
    // The minimum goes down first, since a maximum of -5 over a minimum of 0 would reverse the
    // range.
    slider->SetMinValue(-10);
    slider->SetMaxValue(-5);
    EXPECT_EQ(slider->value(), -5);
}

TEST_F(SliderValues, WholeNumbersRoundTheValue)
{
    Slider* slider = MakeSlider(0, 10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.6f);
    EXPECT_EQ(slider->value(), 4);
}

TEST_F(SliderValues, TheFillShowsTheValuesShareOfTheRange)
{
    Slider* slider = MakeSlider(100, 300);
    auto* fill = slider->gameObject().CreateChild("Fill")->AddComponent<RectTransform>();
    fill->Set({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    slider->SetFillRect(fill);
    // (150 - 100) / (300 - 100) = 0.25, and a quarter of the 800-wide bar is 200.
    slider->SetValue(150);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_NEAR(fill->WorldRect().width, 200, 0.01f);

    // The image arrives after `SetFillRect`, so the slider has to pick it up by the next
    // `SetValue`, which then sets the fill amount to 150 / 200 = 0.75.
    auto* image = fill->gameObject().AddComponent<Image>();
    image->type = Image::Type::Filled;
    slider->SetValue(250);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);
}

} // namespace
