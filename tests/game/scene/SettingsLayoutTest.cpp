/*
 * Boots the real main scene on a headless platform and measures the settings panel in it, then
 * checks the painted language flags on their own. Boot gives each screen size a fresh engine and
 * returns the panel of the hub just built; the rectangle helpers turn its widgets into containment
 * and overlap checks. Preferences live in memory for the length of a test, so nothing is read from
 * or left in the player's own store. The flag test needs no engine, only the registered resources.
 */
#include "scene/SettingsLayout.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/FlagSprites.h"
#include "scene/MainScene.h"
#include "services/hub/BVManager.h"
#include "services/hub/SettingManager.h"
#include "services/i18n/I18nManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Brevane::GameUtils::BVManager;
using Brevane::GameUtils::SettingManager;

// Both rectangles must be in the same space. The half unit of slack absorbs rounding in the
// layout: an inner edge at -0.4 passes against an outer edge at 0, one at -0.6 does not.
bool Inside(const engine::Rect& inner, const engine::Rect& outer)
{
    constexpr float SLACK = 0.5f;
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK && inner.xMax() <= outer.xMax() + SLACK &&
           inner.yMax() <= outer.yMax() + SLACK;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with x from 0
// to 10 and from 10 to 20, 10 < 10 is false. There is no slack here, unlike in Inside.
bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The widget must be non-null and its object must carry a RectTransform.
engine::Rect WorldRect(const engine::Component* widget)
{
    return widget->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
}

/// The real main scene on a headless platform.
class MainSceneSettingsTest : public ::testing::Test {
protected:
    // The store is in place before Boot creates an engine, so the scene reads empty preferences
    // and starts from defaults.
    MainSceneSettingsTest()
    {
        engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
        engine::Debug::SetStderr(false);
    }
    // The engine goes first, while the memory store is still installed, so anything the scene
    // saves on its way down does not reach another store. Both global settings are then put back
    // for the tests that follow.
    ~MainSceneSettingsTest() override
    {
        engine.reset();
        engine::PlayerPrefs::Use(nullptr);
        engine::Debug::SetStderr(true);
    }

    // The order matters. The size is set before the scene is built, and the old engine is
    // destroyed before the next is made; assigning alone would construct the new one while the old
    // still lived. Resources are registered before Build, which uses them. The returned panel
    // belongs to the scene, so a later Boot leaves earlier references dangling.
    SettingManager& Boot(int width, int height)
    {
        engine::Screen::SetSize(width, height);
        engine.reset();
        engine = std::make_unique<engine::Engine>(&platform);
        Brevane::MainScene::RegisterResources();
        Brevane::MainScene::Build(engine->scene());
        engine->Frame(1.0f / 60.0f);
        return *BVManager::instance->settingManager();
    }

    // Declared before the engine, which keeps a pointer to it, so that it is destroyed after the
    // engine.
    platform::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(MainSceneSettingsTest, TheHubHoldsTheLanguageServiceAndAHiddenPanelOverEveryOtherCanvas)
{
    SettingManager& panel = Boot(466, 1008);

    ASSERT_NE(BVManager::instance->i18nManager(), nullptr);
    EXPECT_NE(BVManager::instance->i18nManager()->i18NResourcesManager, nullptr);
    // The panel is a direct child of the hub, and it must be there to be found even though it
    // starts inactive.
    EXPECT_EQ(panel.gameObject().parent(), &BVManager::instance->gameObject());
    EXPECT_EQ(panel.gameObject().name, "SettingManager");
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.gameObject().GetComponent<engine::Canvas>()->sortingOrder, Brevane::SettingsLayout::SORTING_ORDER);

    const std::pair<const engine::Component*, const char*> named[] = {
        {panel.bClose, "bClose"},           {panel.bDataPrivacy, "bDataPrivacy"}, {panel.bSoundEffect, "bSoundEffect"},
        {panel.bSoundMusic, "bSoundMusic"}, {panel.bVibration, "bVibration"},     {panel.bLang, "bLang"},
    };
    for (const auto& [widget, name] : named) {
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(widget->gameObject().name, name);
    }
    ASSERT_NE(panel.panelBts, nullptr);
    ASSERT_NE(panel.content, nullptr);
    EXPECT_EQ(panel.panelBts->name, "panelBts");
    EXPECT_EQ(panel.content->name, "content");
}

TEST_F(MainSceneSettingsTest, ThePanelFitsTallAndShortScreensWithoutOverlappingButtons)
{
    // The list mixes tall screens with short ones: 1008 / 466 is about 2.16, 700 / 466 only about
    // 1.5. The short ones are where a column of buttons would run out of height.
    const struct {
        int width, height;
    } screens[] = {{466, 1008}, {1242, 2688}, {466, 700}, {1080, 1920}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        SettingManager& panel = Boot(screen.width, screen.height);
        panel.Show();
        // A frame after Show lets the layout settle before any rectangle is measured.
        engine->Frame(1.0f / 60.0f);

        const engine::Rect display{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        const engine::Rect content = panel.content->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_TRUE(Inside(content, display));
        const std::vector<const engine::Button*> buttons = {panel.bSoundEffect, panel.bSoundMusic, panel.bVibration,
                                                            panel.bDataPrivacy, panel.bClose};
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(Inside(WorldRect(buttons[i]), content)) << buttons[i]->gameObject().name;
            // Starting at i + 1 compares each pair once and never a button with itself: five
            // buttons give ten pairs.
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_FALSE(Overlap(WorldRect(buttons[i]), WorldRect(buttons[j])))
                    << buttons[i]->gameObject().name << " and " << buttons[j]->gameObject().name;
            }
        }
        for (const engine::Text* text : panel.content->GetComponentsInChildren<engine::Text>(true)) {
            EXPECT_TRUE(Inside(WorldRect(text), content)) << text->gameObject().Path();
        }
    }
}

TEST(FlagSprites, PaintsOneDistinctFlagPerShippedLanguage)
{
    Brevane::FlagSprites::RegisterAll();
    // Flags keep the order of the codes, so index 1 is French and index 3 German in the checks at
    // the end.
    std::vector<std::shared_ptr<engine::Sprite>> flags;
    for (const char* code : {"EN", "FR", "ES", "DE", "RU"}) {
        auto flag = engine::Resources::Load<engine::Sprite>(std::string("Sprites/I18n/") + code);
        ASSERT_NE(flag, nullptr) << code;
        ASSERT_NE(flag->texture, nullptr);
        EXPECT_EQ(flag->texture->width(), Brevane::FlagSprites::WIDTH);
        EXPECT_EQ(flag->texture->height(), Brevane::FlagSprites::HEIGHT);
        for (const auto& other : flags) {
            // Whole pixel buffers are compared, so two codes that were given the same picture fail
            // here.
            EXPECT_NE(flag->texture->pixels(), other->texture->pixels()) << code;
        }
        flags.push_back(flag);
    }
    // French stripes run left to right: blue, white, red; German bands top down: black first.
    const engine::Texture2D& french = *flags[1]->texture;
    // The samples sit well inside their stripes, away from the borders. Blue and red are only
    // bounded from below, which leaves their exact shade free, while white must match exactly.
    EXPECT_GT(french.GetPixel(10, 40).b, 60);
    EXPECT_EQ(french.GetPixel(60, 40), (engine::Color32{255, 255, 255, 255}));
    EXPECT_GT(french.GetPixel(110, 40).r, 200);
    EXPECT_EQ(flags[3]->texture->GetPixel(60, 75), (engine::Color32{0, 0, 0, 255}));
}

} // namespace
