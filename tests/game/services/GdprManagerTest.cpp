/*
 * Plays the consent dialog from the SDK's ready report to the stored answer. The fake SDK reports
 * whether a dialog applies, the ads manager shows the dialog or leaves it closed, and button
 * presses on the GdprManager's widgets lead to an answer that goes both to the data manager and to
 * the SDK. Because the answer is stored, a later hub passes it on without asking again. Tests have
 * to build the hub and run a frame before calling Ready, which needs the handler the ad service
 * registers. The last test checks the placeholder replacement on its own.
 */
#include "AdsFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace services_test;
using State = AdSdkConfiguration::ConsentDialogState;

namespace {

class ConsentTest : public ServicesTest {
protected:
    /// A run of the app whose SDK says a consent dialog applies.
    void BootWithDialog(const BVConfig& config = AdsConfig())
    {
        hub = BuildServicesHub(config, &sdk);
        ads = hub->adsManager();
        gdpr = hub->gdprManager();
        ASSERT_NE(gdpr, nullptr);
        engine.Frame(0.1f);
        // Ready fails the test if no handler is registered yet, so it comes after the hub is built
        // and a frame has run.
        sdk.Ready(State::Applies);
    }
    engine::Selectable* Widget(const std::string& field) const
    {
        // Test parameters are created before any dialog exists, so they name widgets by text, and
        // the pointers are looked up here after booting. An unknown name makes at() throw, which
        // fails the test instead of pressing nothing.
        const std::map<std::string, engine::Selectable*> widgets = {
            {"bS1Accept", gdpr->bS1Accept},       {"bS1No", gdpr->bS1No},         {"bS2Accept", gdpr->bS2Accept},
            {"bS2Next", gdpr->bS2Next},           {"bS3Accept", gdpr->bS3Accept}, {"bS3Back", gdpr->bS3Back},
            {"togAnalytics", gdpr->togAnalytics}, {"togAds", gdpr->togAds}};
        return widgets.at(field);
    }

    FakeAdSdk sdk;
    BVManager* hub = nullptr;
    AdsManager* ads = nullptr;
    GdprManager* gdpr = nullptr;
};

TEST_F(ConsentTest, AnUnansweredPlayerGetsStepOneWhileTheFirstVideoAlreadyLoads)
{
    BootWithDialog();
    EXPECT_TRUE(gdpr->isShown());
    EXPECT_TRUE(gdpr->step1->activeSelf());
    EXPECT_FALSE(gdpr->step2->activeSelf());
    EXPECT_FALSE(gdpr->step3->activeSelf());
    // The first load follows the ready report and does not wait for the player's answer.
    EXPECT_EQ(sdk.loads, 1);
    EXPECT_TRUE(sdk.consents.empty()) << "the SDK learns the consent only from the answer";
    // Though an absent consent reads as yes, no toggle presumes it.
    EXPECT_FALSE(gdpr->togAnalytics->isOn());
    EXPECT_FALSE(gdpr->togAds->isOn());
}

// A path through the dialog and the two consents it should end in. Mind the order of the flags:
// ads first, then analytics.
struct Answer {
    const char* name;
    /// Fields of the widgets pressed, in order.
    std::vector<std::string> presses;
    bool ads;
    bool analytics;
    friend void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }
};

// Adds a parameter to the ConsentTest fixture, so the parameterized test can use the same boot and
// widget helpers.
class ConsentAnswer : public ConsentTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(ConsentAnswer, IsStoredForGoodAndPassedToTheSdk)
{
    BootWithDialog();
    for (const std::string& field : GetParam().presses) {
        ASSERT_TRUE(Widget(field)->Click()) << field << " could not be pressed";
    }

    EXPECT_FALSE(gdpr->isShown());
    const BVDataManager& data = *hub->dataManager();
    EXPECT_TRUE(data.GetGdprValidate());
    EXPECT_EQ(data.GetGdprAds(), GetParam().ads);
    EXPECT_EQ(data.GetGdprAnalytics(), GetParam().analytics);
    // Comparing the whole list also proves that the SDK was told exactly once, however many
    // buttons were pressed on the way.
    EXPECT_EQ(sdk.consents, std::vector<bool>{GetParam().ads});
    // The fake holds an optional here, and an empty one does not equal false, so this also fails
    // if the SDK was never told.
    EXPECT_EQ(sdk.ageRestricted, false);
    EXPECT_EQ(sdk.loads, 2) << "the dialog's close loads a video";

    // The next run asks nothing: the SDK gets the stored answer at once.
    engine.scene().DetachAndDestroy(&hub->gameObject());
    engine.Frame(0.1f);
    // A new fake starts with an empty consent list, so what it records can only come from this
    // second run.
    FakeAdSdk nextSdk;
    BVManager* nextHub = BuildServicesHub(AdsConfig(), &nextSdk);
    engine.Frame(0.1f);
    nextSdk.Ready(State::Applies);
    EXPECT_FALSE(nextHub->gdprManager()->isShown());
    EXPECT_EQ(nextSdk.consents, std::vector<bool>{GetParam().ads});
}

// The accept buttons of steps 1 and 2 grant both consents whatever the toggles say:
// BackFromStepThree switches on just the ads toggle, yet stores yes for both. Only the accept
// button of step 3 reads the toggles, which is how AnalyticsOnly ends with no for ads and yes for
// analytics.
INSTANTIATE_TEST_SUITE_P(
    Steps, ConsentAnswer,
    ::testing::Values(Answer{"AcceptAtOnce", {"bS1Accept"}, true, true},
                      Answer{"NoThenAccept", {"bS1No", "bS2Accept"}, true, true},
                      // Unanswered, step 3 starts with both toggles off: confirming it untouched says no.
                      Answer{"StepThreeUntouched", {"bS1No", "bS2Next", "bS3Accept"}, false, false},
                      Answer{"BothTogglesOn", {"bS1No", "bS2Next", "togAnalytics", "togAds", "bS3Accept"}, true, true},
                      Answer{"AnalyticsOnly", {"bS1No", "bS2Next", "togAnalytics", "bS3Accept"}, false, true},
                      Answer{"BackFromStepThree", {"bS1No", "bS2Next", "togAds", "bS3Back", "bS2Accept"}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentTest, ThePrivacyButtonReopensTheDialogWithTheStoredAnswers)
{
    BootWithDialog();
    // Leaves analytics at yes and ads at no, two different answers, so swapped toggles would be
    // noticed when the dialog reopens.
    for (const char* field : {"bS1No", "bS2Next", "togAnalytics", "bS3Accept"}) {
        ASSERT_TRUE(Widget(field)->Click());
    }
    ASSERT_FALSE(gdpr->isShown());
    // The player flips the toggle without confirming; the stored answer counts.
    gdpr->togAds->SetIsOn(true);

    ads->DisplayGDPR();
    EXPECT_TRUE(gdpr->step1->activeSelf());
    EXPECT_TRUE(gdpr->togAnalytics->isOn());
    EXPECT_FALSE(gdpr->togAds->isOn());
    // DisplayGDPR either shows the dialog or opens the privacy page; here no page may have been
    // opened.
    EXPECT_TRUE(platform.openedUrls.empty());
}

TEST_F(ConsentTest, DisplayGdprOpensThePrivacyPageWhenNoDialogApplies)
{
    BVConfig config = AdsConfig();
    config.DATA_PRIVACY_URL = "file:privacy.html";
    // Built without BootWithDialog, which would report that a dialog applies and leave no chance
    // to call DisplayGDPR before the SDK is ready.
    hub = BuildServicesHub(config, &sdk);
    ads = hub->adsManager();
    engine.Frame(0.1f);

    // Before the SDK is ready, and once it said no dialog applies.
    ads->DisplayGDPR();
    sdk.Ready(State::DoesNotApply);
    ads->DisplayGDPR();
    // One entry for each DisplayGDPR call: an SDK that has not reported yet is treated like one
    // that says no dialog applies.
    EXPECT_EQ(platform.openedUrls, (std::vector<std::string>{"file:privacy.html", "file:privacy.html"}));
    EXPECT_FALSE(hub->gdprManager()->isShown());
}

TEST_F(ConsentTest, ListsTheDisplayedPartnersInOrderEachOpeningItsPolicy)
{
    BVConfig config = AdsConfig();
    config.privacyPartners = {{"Alpha", "https://alpha.example/privacy", true},
                              {"Hidden", "https://hidden.example/privacy", false},
                              {"Beta", "https://beta.example/privacy", true}};
    BootWithDialog(config);

    // Passing true includes inactive objects, which matters because only step 1 is active at this
    // point.
    const auto rows = gdpr->gridPrivacies->GetComponentsInChildren<engine::Button>(true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->gameObject().GetComponentInChildren<engine::Text>(true)->text, "Alpha");
    EXPECT_EQ(rows[1]->gameObject().GetComponentInChildren<engine::Text>(true)->text, "Beta");
    // One below the other.
    EXPECT_LT(rows[1]->transform().localPosition().y, rows[0]->transform().localPosition().y);

    // Moves on to step 2 first, and the last check expects that step to be still open after the
    // partner's page was requested.
    ASSERT_TRUE(gdpr->bS1No->Click());
    ASSERT_TRUE(rows[1]->Click());
    EXPECT_EQ(platform.openedUrls, std::vector<std::string>{"https://beta.example/privacy"});
    EXPECT_TRUE(gdpr->step2->activeSelf()) << "the dialog stays where it was";
}

TEST_F(ConsentTest, EveryTextNamesTheGameInsteadOfItsPlaceholder)
{
    BootWithDialog();
    ASSERT_FALSE(gdpr->texts.empty());
    int named = 0;
    for (const engine::Text* text : gdpr->texts) {
        EXPECT_EQ(text->text.find("[GAME]"), std::string::npos) << text->text;
        // Adds one for each text that holds the display name, so a text that merely lost its
        // placeholder is not counted as naming the game.
        named += text->text.find(platform.DisplayName()) != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(named, 3) << "each step names the game";
}

// Replacement has to continue behind the inserted name. With the name "[GAME]x", a search that
// began again at the start would find the placeholder it had just inserted and never finish;
// moving past it turns "[GAME]!" into "[GAME]x!". Adjacent placeholders are each replaced, so
// "[GAME][GAME]" gives "RingRing".
TEST(ConsentText, ReplacesEveryPlaceholderOnce)
{
    EXPECT_EQ(GdprManager::NameTheGame("[GAME] and [GAME][GAME].", "Ring"), "Ring and RingRing.");
    EXPECT_EQ(GdprManager::NameTheGame("nothing to name", "Ring"), "nothing to name");
    // A name that holds the placeholder itself is not replaced again.
    EXPECT_EQ(GdprManager::NameTheGame("[GAME]!", "[GAME]x"), "[GAME]x!");
}

} // namespace
