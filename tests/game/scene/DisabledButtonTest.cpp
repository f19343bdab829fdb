// Every button of the main scene, the shop's rows included, keeps its text readable when it
// cannot be pressed.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/MainScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Relative luminance of an sRGB colour.
double Luminance(engine::Color c)
{
    // Undoes the sRGB curve: a straight line near black and a power curve above it. White stays 1
    // in each channel, and since the three weights below add up to 1, its luminance is 1.
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The order of the arguments does not matter, as the lighter colour is always divided by the
// darker. White against black gives 1.05 / 0.05 = 21, and a colour against itself gives 1.
double Contrast(engine::Color a, engine::Color b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` drawn over `below`.
engine::Color Over(engine::Color top, engine::Color below)
{
    // The result is opaque, which is right only while `below` is opaque. White at alpha 0.5 over
    // black gives a 0.5 grey.
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

// The buttons are not switched off here. The test works out the face each would have when disabled
// from its image colour and its colour block, then compares the texts with that face.
TEST(DisabledButton, TextStaysReadableOnTheDisabledFace)
{
    // An empty store in memory is put in place before the engine exists, so the scene is built
    // without settings saved on the machine.
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
    engine::Debug::SetStderr(false);
    // Declared outside the inner block, so the platform outlives the engine that holds its
    // address. The block ends the engine before the store is taken away below.
    platform::HeadlessPlatform platform;
    {
        engine::Engine engine(&platform);
        Brevane::MainScene::RegisterResources();
        Brevane::MainScene::Build(engine.scene());
        for (int i = 0; i < 10; ++i) {
            engine.Frame(1.0f / 60.0f);
        }
        // The buttons the game turns off: the boosts, the level bonus, every shop row (the
        // resets included) and the popup's extra button.
        std::vector<engine::Button*> buttons;
        for (const char* path :
             {"CanvasMain/BonusBand/BonusTimer/bStart", "CanvasMain/BonusBand/BonusBooster/bExplosion",
              "CanvasMenu/ButtonBonus/bBonus", "PopupSetting/panel/scrollSetting/content/buttonMore"}) {
            engine::GameObject* o = engine.scene().Find(path);
            ASSERT_NE(o, nullptr) << path;
            buttons.push_back(o->GetComponent<engine::Button>());
        }
        for (const auto& row : engine.scene().Find("CanvasMenu/scrollMenu/content")->children()) {
            for (const char* name : {"button", "buttonVideo"}) {
                // A row may lack one of the two buttons, so a failed search is skipped here, while
                // a missing path in the list above fails the test.
                if (engine::GameObject* o = row->Find(name)) {
                    buttons.push_back(o->GetComponent<engine::Button>());
                }
            }
        }
        int checked = 0;
        for (const engine::Button* button : buttons) {
            ASSERT_NE(button, nullptr);
            const auto* face = button->gameObject().GetComponent<engine::Image>();
            ASSERT_NE(face, nullptr);
            const engine::ColorBlock& colors = button->colors;
            const engine::Color d = colors.disabledColor;
            const float m = colors.colorMultiplier;
            // The multiplier scales alpha as well, so a multiplier below 1 also makes the face
            // more transparent.
            const engine::Color tint{d.r * m, d.g * m, d.b * m, d.a * m};
            // A face that lets the card beneath show through is seen over white, its lightest.
            const engine::Color seen = Over(face->color * tint, engine::Color::White());
            for (const engine::Text* text : button->gameObject().GetComponentsInChildren<engine::Text>(true)) {
                ++checked;
                // The text is blended onto the face before comparing, because a translucent text
                // loses contrast. The limit of 4.5 is the WCAG AA ratio for text of normal size.
                EXPECT_GE(Contrast(Over(text->color, seen), seen), 4.5)
                    << button->gameObject().Path() << " / " << text->gameObject().name;
            }
        }
        // Guards against a hollow pass: if the rows or their texts were not found, the loops above
        // would check almost nothing and still succeed.
        EXPECT_GT(checked, 20) << "the shop's rows, the bonus buttons and the panels' buttons";
    }
    engine::PlayerPrefs::Use(nullptr);
    engine::Debug::SetStderr(true);
}

} // namespace
