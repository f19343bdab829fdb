/*
 * Checks the offer that follows a won level: a press asks for a video, and watching it to the end
 * pays the win times the whole part of a multiple. Each `SetCoins` call counts as one won level
 * and raises the multiple by a half before the offer is worked out, so it is 3 after one win and 9
 * after thirteen, where it stops. Taking the offer or emptying the balance puts the multiple back
 * to its start. The label reads one more than the factor, as it counts the win itself too.
 */
#include "BonusFixture.h"

#include "engine/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/Utils.h"

#include <map>
#include <string>

namespace Brevane::testing {
namespace {

using Status = Game::Status;

class LevelEndBonus : public BonusTest {
protected:
    /// The menu up between levels, with coins in the balance so that offers hold.
    void BootInMenu()
    {
        // Both values have to be saved before the scene is built; the first test boots without
        // them and lands in `Playing` instead of the menu.
        engine::PlayerPrefs::SetInt("LEVEL1", 2);
        DataManager::AddCoins(100);
        BootWithAds();
        engine->Frame(FRAME);
        ASSERT_EQ(game().status(), Status::Waiting);
    }

    engine::Button& button() { return *buttonBonus().button; }
    std::string label() { return buttonBonus().textBonus->text; }
};

TEST_F(LevelEndBonus, TheFirstWonLevelOfTwelveHundredCoinsOffersBonus4XAndPays3600)
{
    BootWithAds();
    engine->Frame(FRAME);
    ASSERT_EQ(game().status(), Status::Playing);
    game().AddCoins(1200);
    game().SetStatus(Status::Winning);
    // The level's coins reach the balance on the way back to the menu, so the balance is read only
    // after this wait.
    ASSERT_TRUE(RunUntil([&] { return game().status() == Status::Waiting; }, 2.5f));
    ASSERT_EQ(DataManager::GetCoins(), 1200u);

    EXPECT_EQ(label(), "BONUS 4X");
    EXPECT_EQ(buttonBonus().textNb->text, Utils::DisplayNumber(std::uint64_t{3600}, "C"));
    EXPECT_TRUE(button().interactable);
    Watch(button(), true);
    // 1200 won plus 3 x 1200 as the bonus makes 4800, the four times that the label promises.
    EXPECT_EQ(DataManager::GetCoins(), 4800u);
    EXPECT_EQ(DataManager::GetCoinsTotal(), 4800u);
    EXPECT_EQ(DataManager::GetCoinsShape(), 4800u);

    EXPECT_EQ(buttonBonus().GetCoins(), 0u) << "the offer is taken";
    EXPECT_FLOAT_EQ(buttonBonus().multiple(), ButtonBonus::MULTIPLE_START);
    EXPECT_FALSE(button().interactable);
    EXPECT_EQ(label(), "BONUS 3X");
}

TEST_F(LevelEndBonus, TheMultipleGrowsByAHalfPerWonLevelUpToNine)
{
    BootInMenu();
    struct Expected {
        std::string label;
        std::uint64_t factor;
    };
    // A half step changes nothing visible: two wins give 3.5, which still pays 3 times and reads
    // 4X, and only the third win reaches 4.
    const std::map<int, Expected> byWins = {
        {1, {"BONUS 4X", 3}}, {2, {"BONUS 4X", 3}},   {3, {"BONUS 5X", 4}},
        {4, {"BONUS 5X", 4}}, {13, {"BONUS 10X", 9}}, {20, {"BONUS 10X", 9}},
    };
    for (int wins = 1; wins <= 20; ++wins) {
        buttonBonus().SetCoins(1000);
        if (auto it = byWins.find(wins); it != byWins.end()) {
            EXPECT_EQ(label(), it->second.label) << wins << " wins";
            EXPECT_EQ(buttonBonus().GetCoins(), 1000 * it->second.factor) << wins << " wins";
        }
    }
}

TEST_F(LevelEndBonus, ANewWinReplacesTheOfferAndAWinOfNothingOffersNothingButStillRaisesTheMultiple)
{
    BootInMenu();
    buttonBonus().SetCoins(500);
    EXPECT_EQ(buttonBonus().GetCoins(), 1500u);
    // The empty win takes the multiple from 3 to 3.5, and the next one reaches 4, hence 800 x 4 =
    // 3200 below.
    buttonBonus().SetCoins(0);
    EXPECT_FALSE(button().interactable);
    EXPECT_EQ(buttonBonus().GetCoins(), 0u);
    EXPECT_FLOAT_EQ(buttonBonus().multiple(), 3.5f);
    buttonBonus().SetCoins(800);
    EXPECT_TRUE(button().interactable);
    EXPECT_EQ(buttonBonus().GetCoins(), 3200u) << "800 coins at a multiple of 4";
}

TEST_F(LevelEndBonus, AnEmptyBalanceDropsTheOfferWithinAFifthOfASecond)
{
    BootInMenu();
    buttonBonus().SetCoins(1000);
    // A second win moves the multiple to 3.5, so that its return to the start can be told from
    // never having grown.
    buttonBonus().SetCoins(1000);
    DataManager::ResetCoins();
    RunSeconds(0.21f);
    EXPECT_EQ(buttonBonus().GetCoins(), 0u);
    EXPECT_FLOAT_EQ(buttonBonus().multiple(), ButtonBonus::MULTIPLE_START);
    EXPECT_FALSE(button().interactable);
    EXPECT_EQ(label(), "BONUS 3X");
}

TEST_F(LevelEndBonus, AVideoNotWatchedToTheEndKeepsTheOfferAndTheBalance)
{
    BootInMenu();
    buttonBonus().SetCoins(1000);
    buttonBonus().SetCoins(1000);
    // The second pass presses the same offer again, which works only if the first one left it
    // untouched.
    for (const bool videoReady : {true, false}) {
        SCOPED_TRACE(videoReady ? "closed early" : "no video ready");
        sdk.videoReady = videoReady;
        ASSERT_TRUE(button().Click()) << "the offer is pressable whether or not a video is ready";
        if (videoReady) {
            ASSERT_TRUE(sdk.showing);
            EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "this video does not stop the game";
            sdk.Close(false);
        }
        // Long enough for the check that drops offers on an empty balance to run; the 100 coins
        // from the boot keep this one.
        RunSeconds(0.3f);
        EXPECT_EQ(DataManager::GetCoins(), 100u);
        // The multiple of 3.5 counts as 3, so the offer for 1000 coins is 3000 and not 3500.
        EXPECT_EQ(buttonBonus().GetCoins(), 3000u);
        EXPECT_FLOAT_EQ(buttonBonus().multiple(), 3.5f);
        EXPECT_TRUE(button().interactable);
    }
}

TEST_F(LevelEndBonus, AHeldOfferBlinksBlueEveryThreeTenthsAndSettlesOnItsOwnColourWithout)
{
    BootInMenu();
    // Copied before there is an offer, as the blinking overwrites the button's colours.
    const engine::ColorBlock own = button().colors;
    const engine::Color blue = Utils::StringToColor("#009ef8");
    buttonBonus().SetCoins(1000);
    // Waiting for the first change lines the test up with the start of a blue phase, whenever the
    // blinking began.
    ASSERT_TRUE(RunUntil([&] { return button().colors.normalColor != own.normalColor; }, 1.5f));
    for (const engine::Color expected : {blue, own.normalColor, blue, own.normalColor}) {
        // Half a phase on each side puts every sample in the middle of its 0.3 seconds, away from
        // the switch, where a frame more or less would matter.
        RunSeconds(0.15f);
        EXPECT_EQ(button().colors.normalColor, expected);
        EXPECT_EQ(button().colors.highlightedColor, expected);
        EXPECT_EQ(button().colors.pressedColor, own.pressedColor);
        EXPECT_EQ(button().colors.disabledColor, own.disabledColor);
        EXPECT_EQ(button().colors.fadeDuration, own.fadeDuration);
        RunSeconds(0.15f);
    }

    Watch(button(), true);
    // Longer than one phase, so a blue left over from the taken offer has time to go.
    RunSeconds(0.35f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(button().colors.normalColor, own.normalColor) << "no offer, no blink";
        // Samples one phase apart would fall on alternating colours if the blinking still ran.
        RunSeconds(0.3f);
    }
}

} // namespace
} // namespace Brevane::testing
