/*
 * Builds the services hub with its on-screen layout and checks it from outside: object paths,
 * sorting orders, world rectangles and what a tap reaches. A test makes a hub through
 * BuildServicesHub, runs frames so that the managers start, then looks widgets up or taps their
 * centres. Taps go through the engine's input queue instead of direct calls, so a misplaced widget
 * or a gap in a backdrop shows up as a wrong click. The consent dialog is driven by FakeAdSdk, the
 * video overlay by the simulated network.
 */
#include "../services/AdsFixture.h"

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "services/ads/MmpManager.h"
#include "services/hub/RateManager.h"
#include "services/hub/SocialManager.h"
#include "services/sound/VibrationManager.h"

using namespace services_test;
using State = AdSdkConfiguration::ConsentDialogState;

namespace {

class ServicesLayoutTest : public ServicesTest {
protected:
    // The size is fixed before a test builds its hub, because the rectangles expected below are
    // measured against 466 by 1008.
    ServicesLayoutTest() { engine::Screen::SetSize(466, 1008); }

    // The press and the release each get a frame of their own, so the UI handles them as two
    // events in order. When this returns the click has been delivered and its effects can be
    // checked at once.
    void Tap(engine::Vector2 at)
    {
        engine.inputQueue().PointerButton(at, true);
        engine.Frame(1.0f / 60);
        engine.inputQueue().PointerButton(at, false);
        engine.Frame(1.0f / 60);
    }
    // The rectangle is read at the time of the call, so the widget must have a RectTransform and
    // be laid out already. The result is in the same coordinates that Tap takes.
    static engine::Vector2 CentreOf(const engine::Component& widget)
    {
        return widget.gameObject().GetComponent<engine::RectTransform>()->WorldRect().center();
    }
};

TEST_F(ServicesLayoutTest, TheHubFindsEveryServicesManagerOnAChildNamedAfterItsClass)
{
    BVManager* hub = BuildServicesHub(AdsConfig());
    const std::vector<std::pair<const engine::Component*, const char*>> managers = {
        {hub->adsManager(), "AdsManager"},
        {hub->gdprManager(), "GdprManager"},
        {hub->socialManager(), "SocialManager"},
        {hub->mmpManager(), "MmpManager"},
        {hub->rateManager(), "RateManager"},
        {hub->soundManager(), "SoundManager"},
        {hub->vibrationManager(), "VibrationManager"}};
    for (const auto& [manager, name] : managers) {
        ASSERT_NE(manager, nullptr) << name;
        // The full path checks parent and name together: a manager nested one level deeper fails
        // even if its name is right.
        EXPECT_EQ(manager->gameObject().Path(), std::string("BVManager/") + name);
    }
}

TEST_F(ServicesLayoutTest, BothOverlaysAreHiddenAtLoadAndSortAboveTheGame)
{
    // The shipped configuration is needed here, since the count of four partners below comes from
    // its data.
    BVManager* hub = BuildServicesHub(*BVConfig::LoadFile(std::string(RINGBURST_ASSETS_DIR) + "/BVConfigData.json"));
    engine.Frame(0.1f);
    engine::GameObject* dialog = engine.scene().Find("BVManager/GdprManager/canvas");
    engine::GameObject* video = engine.scene().Find("BVManager/SimulatedAdNetwork/overlay");
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(video->activeSelf());
    EXPECT_EQ(dialog->GetComponent<engine::Canvas>()->sortingOrder, 90);
    EXPECT_EQ(video->GetComponent<engine::Canvas>()->sortingOrder, 100);
    EXPECT_EQ(hub->gdprManager()->canvas, dialog);

    for (const char* path :
         {"step1/bS1Accept", "step1/bS1No", "step2/bS2Accept", "step2/bS2Next", "step3/bS3Accept", "step3/bS3Back",
          "step3/togAnalyticsRow/togAnalytics", "step3/togAdsRow/togAds", "step2/gridPrivacies"}) {
        EXPECT_NE(dialog->Find(std::string("panel/") + path), nullptr) << path;
    }
    EXPECT_EQ(hub->gdprManager()->gridPrivacies->childCount(), 4u) << "the shipped partners flag four for display";
    for (const char* path : {"buttonClose", "buttonVideo", "textCountdown", "buttonVideo/iLoader"}) {
        EXPECT_NE(video->Find(path), nullptr) << path;
    }
}

TEST_F(ServicesLayoutTest, TheDialogTakesThePlayersTapsAndNothingBelowItDoes)
{
    // A game button where the dialog's accept button will be.
    engine::GameObject* menu = engine.scene().CreateRoot("CanvasMenu");
    menu->AddComponent<engine::Canvas>()->sortingOrder = 20;
    auto* below = menu->CreateChild("bPlay")->AddComponent<engine::RectTransform>();
    // Anchors from corner to corner with no size delta stretch the button over the whole canvas,
    // so it would catch a tap at any point that the dialog let through.
    below->Set({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    below->gameObject().AddComponent<engine::Image>();
    int playClicks = 0;
    below->gameObject().AddComponent<engine::Button>()->onClick.AddListener([&] { ++playClicks; });

    FakeAdSdk sdk;
    BVManager* hub = BuildServicesHub(AdsConfig(), &sdk);
    engine.Frame(0.1f);
    sdk.Ready(State::Applies);
    GdprManager* gdpr = hub->gdprManager();
    ASSERT_TRUE(gdpr->isShown());

    // The route is refuse, next, then accept with only analytics switched on. The ads toggle is
    // never tapped, so the stored answers must differ: ads false, analytics true.
    Tap(CentreOf(*gdpr->bS1No));
    EXPECT_TRUE(gdpr->step2->activeSelf());
    Tap(CentreOf(*gdpr->bS2Next));
    ASSERT_TRUE(gdpr->step3->activeSelf());
    Tap(CentreOf(*gdpr->togAnalytics));
    EXPECT_TRUE(gdpr->togAnalytics->isOn());
    // The backdrop covers the rest of the screen.
    Tap({10, 10});
    Tap(CentreOf(*gdpr->bS3Accept));

    EXPECT_FALSE(gdpr->isShown());
    EXPECT_FALSE(hub->dataManager()->GetGdprAds());
    EXPECT_TRUE(hub->dataManager()->GetGdprAnalytics());
    // Five taps have landed by now, four on the dialog's widgets and one in the corner, and none
    // may reach the button below.
    EXPECT_EQ(playClicks, 0);
    // Once the dialog is gone the game's button takes taps again.
    Tap({10, 10});
    EXPECT_EQ(playClicks, 1);
}

TEST_F(ServicesLayoutTest, TheVideoOverlayCoversTheScreenAndItsCloseButtonWorksByTap)
{
    BVConfig config = AdsConfig();
    // With no consent dialog and no delays, three frames are enough for the network to get ready
    // and load a video.
    config.AdSimConsentDialog = State::DoesNotApply;
    config.AdSimReadyDelay = 0;
    config.AdSimLoadDelay = 0;
    BVManager* hub = BuildServicesHub(config);
    engine.Frames(3, 0.1f);
    AdsManager* ads = hub->adsManager();
    ASSERT_TRUE(ads->IsRewardBasedVideo());
    // It stays empty until the continuation runs, so the comparison with false below fails for a
    // missing answer as well as for a true one.
    std::optional<bool> answer;
    ads->ShowRewarded([&](bool watched) { answer = watched; });
    auto* network = hub->gameObject().GetComponentInChildren<SimulatedAdNetwork>();
    engine.Frame(0.1f);

    const engine::Rect screen{0, 0, 466, 1008};
    const engine::Rect backdrop =
        network->overlay->Find("backdrop")->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_NEAR(backdrop.width, screen.width, 0.5f);
    EXPECT_NEAR(backdrop.height, screen.height, 0.5f);
    const engine::Rect close = network->buttonClose->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
    // World y grows upward, so the button's upper edge must lie above 0.85 * 1008 = 856.8.
    EXPECT_GT(close.yMax(), 0.85f * screen.height) << "in the top band";
    EXPECT_LE(close.yMax(), screen.height);
    EXPECT_LE(close.xMax(), screen.width);

    Tap(close.center());
    engine.Frame(0.1f);
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(network->overlay->activeSelf());
}

TEST_F(ServicesLayoutTest, TheGlueSdksOnlySayThatTheyStarted)
{
    engine::LogCapture log;
    BVConfig config = AdsConfig();
    config.RateBoxShow = true;
    config.SocialAppId = "social-app";
    BVManager* hub = BuildServicesHub(config);
    engine.Frame(0.1f);
    EXPECT_TRUE(log.Contains("[Social] social SDK initialised"));
    EXPECT_TRUE(log.Contains("[Rate] rate popup initialised"));
    EXPECT_FALSE(hub->rateManager()->IsShow());
    // The id is configured, yet its value must not appear in the log.
    EXPECT_FALSE(log.Contains("social-app"));

    // Another run, with no ids in its configuration.
    engine.scene().DetachAndDestroy(&hub->gameObject());
    engine.Frame(0.1f);
    // Without this the rate line of the first hub would still be there and the check for its
    // absence would fail.
    log.Clear();
    BuildServicesHub(BVConfig{});
    engine.Frame(0.1f);
    EXPECT_TRUE(log.Contains("[GameUtils][CONFIG][Social] no app id"));
    EXPECT_FALSE(log.Contains("[Rate]"));
}

} // namespace
