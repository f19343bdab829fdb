// Every widget a player can press, measured on a phone's screen: big enough for a finger and far
// enough from its neighbours that the finger does not take the wrong one.
#include "UiFixture.h"

#include "bonus/PopupDay.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "services/ads/GdprManager.h"
#include "services/hub/SettingManager.h"
#include "ui/PauseController.h"
#include "ui/PopupStatistics.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Brevane::testing {
namespace {

// A phone of 390 × 844 CSS pixels at 3 device pixels each.
constexpr int PHONE_WIDTH = 1170;
constexpr int PHONE_HEIGHT = 2532;
constexpr float DPR = 3;
/// The smallest comfortable target and the least gap between two, CSS pixels.
constexpr float MIN_TARGET = 44;
constexpr float MIN_GAP = 8;

struct Target {
    const engine::Selectable* widget;
    engine::Rect rect;
};

bool Contains(const engine::Rect& outer, const engine::Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

// The free space between two rectangles along the axis that separates them; negative when they
// overlap.
float Gap(const engine::Rect& a, const engine::Rect& b)
{
    const float dx = std::max(b.x - a.xMax(), a.x - b.xMax());
    const float dy = std::max(b.y - a.yMax(), a.y - b.yMax());
    return std::max(dx, dy);
}

class TouchTargetTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        engine::Screen::SetSize(PHONE_WIDTH, PHONE_HEIGHT);
    }

    /// The widgets a tap can press now: enabled, interactable and on top at their own centre.
    std::vector<Target> Reachable()
    {
        engine->Frame(FRAME);
        engine::UISystem& ui = engine->System<engine::UISystem>();
        std::vector<Target> out;
        for (const auto& root : engine->scene().roots()) {
            for (const engine::Selectable* s : root->GetComponentsInChildren<engine::Selectable>(false)) {
                const engine::Rect r = s->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
                if (s->interactable && ui.Raycast(r.center()).selectable == s) {
                    out.push_back({s, r});
                }
            }
        }
        return out;
    }

    /// Measures the screen `name`; at least `expected` widgets must be pressable on it.
    void ExpectComfortable(const std::string& name, std::size_t expected)
    {
        SCOPED_TRACE(name);
        const std::vector<Target> targets = Reachable();
        std::string listed;
        for (const Target& t : targets) {
            listed += " " + t.widget->gameObject().Path();
        }
        EXPECT_GE(targets.size(), expected) << "pressable widgets:" << listed;
        for (const Target& t : targets) {
            EXPECT_GE(std::min(t.rect.width, t.rect.height) / DPR, MIN_TARGET - 0.5f)
                << t.widget->gameObject().Path() << " is " << t.rect.width / DPR << " x " << t.rect.height / DPR
                << " CSS px";
        }
        for (std::size_t i = 0; i < targets.size(); ++i) {
            for (std::size_t j = i + 1; j < targets.size(); ++j) {
                const engine::Rect& a = targets[i].rect;
                const engine::Rect& b = targets[j].rect;
                if (Contains(a, b) || Contains(b, a)) {
                    continue; // a backdrop that closes its popup, around the popup's buttons
                }
                EXPECT_GE(Gap(a, b) / DPR, MIN_GAP - 0.5f)
                    << targets[i].widget->gameObject().Path() << " and " << targets[j].widget->gameObject().Path();
            }
        }
    }
};

TEST_F(TouchTargetTest, ThePlayScreenAndItsBoostsAndThePausePanel)
{
    engine::PlayerPrefs::SetInt("LEVEL1", 3);
    BootScene(true);
    ads.videoReady = true;
    menu().bPlay->onClick.Invoke();
    RunSeconds(3);
    ExpectComfortable("playing", 2);
    Root("PauseLayer").GetComponent<PauseController>()->buttonPause->onClick.Invoke();
    ExpectComfortable("paused", 1);
}

TEST_F(TouchTargetTest, TheShopAndEveryPopupOverIt)
{
    SetBalance("100000");
    BootScene(true);
    ads.videoReady = true;
    RunSeconds(3); // the menu's buttons slide in
    ExpectComfortable("shop", 6);
    menu().content->parent()->GetComponent<engine::ScrollRect>()->SetNormalizedPosition({0, 0});
    ExpectComfortable("shop scrolled to its resets", 4);
    alert().Show("Reset", DataManager::irAreaSize().help);
    ExpectComfortable("alert", 1);
    alert().Hide();
    confirmation().Show("Reset", DataManager::irAreaSize().popupDesc, [] {});
    ExpectComfortable("confirmation", 2);
    confirmation().Hide();
    Root("PopupDay").GetComponent<PopupDay>()->panel->gameObject().SetActive(true);
    ExpectComfortable("daily gift", 1);
}

TEST_F(TouchTargetTest, TheSettingsTheirServicesPanelAndTheStatistics)
{
    BootScene(false);
    setting().Show();
    ExpectComfortable("settings", 5);
    PopupStatistics& statistics = *Root("PopupStatistics").GetComponent<PopupStatistics>();
    statistics.Show();
    ExpectComfortable("statistics", 1);
    statistics.gameObject().SetActive(false);
    GameUtils::SettingManager& services = *GameUtils::BVManager::instance->settingManager();
    services.Show();
    ExpectComfortable("services", 3);
}

TEST_F(TouchTargetTest, EveryStepOfTheConsentDialog)
{
    BootScene(false);
    GameUtils::GdprManager& consent = *GameUtils::BVManager::instance->gdprManager();
    consent.Show({});
    ExpectComfortable("consent step 1", 2);
    consent.ShowStep2();
    ExpectComfortable("consent step 2", 2);
    consent.ShowStep3();
    ExpectComfortable("consent step 3", 1);
}

} // namespace
} // namespace Brevane::testing
