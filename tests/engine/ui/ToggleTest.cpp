/*
 * Taps a toggle through the engine's pointer input and also sets it from code, comparing its
 * state, its check graphic and the list of values its listener heard. The toggle starts on, so the
 * first flip turns it off.
 */
#include "WidgetScene.h"

#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class ToggleClicks : public engine::testing::WidgetScene {
protected:
    ToggleClicks()
    {
        GameObject& canvas = MakeCanvas("Canvas")->gameObject();
        RectTransform* rect = MakeRect(canvas, "Toggle", {300, 300}, {120, 120});
        rect->gameObject().AddComponent<Image>();
        toggle = rect->gameObject().AddComponent<Toggle>();
        check = MakeRect(rect->gameObject(), "Check", {60, 60}, {80, 80})->gameObject().AddComponent<Image>();
        // The check covers the point the tests tap, so it must let the pointer through to the
        // toggle's own image.
        check->raycastTarget = false;
        toggle->SetGraphic(check);
        toggle->onValueChanged.AddListener([this](bool on) { heard.push_back(on); });
    }

    Toggle* toggle = nullptr;
    Image* check = nullptr;
    std::vector<bool> heard;
};

TEST_F(ToggleClicks, AClickFlipsItAndTellsTheListenersOnce)
{
    Tap({300, 300});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    Tap({300, 300});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(ToggleClicks, SettingTheSameStateOrWithoutNotifyIsSilent)
{
    toggle->SetIsOn(true);
    // This does change the state, as the hidden check shows; only the listeners are left out.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->enabled());
    EXPECT_TRUE(heard.empty());
}

TEST_F(ToggleClicks, ANonInteractableToggleStaysPut)
{
    toggle->interactable = false;
    Tap({300, 300});
    // A click made from code is refused as well, not just the pointer's tap.
    EXPECT_FALSE(toggle->Click());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(heard.empty());
}

} // namespace
