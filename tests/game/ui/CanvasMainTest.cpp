/*
 * Checks the HUD's level texts, coin counters, progress slider and settings button in a booted
 * scene, and its boost multiplier on a HUD built by hand. The scene tests that need saved values
 * store them before booting; play then starts with a click on the menu's button, and blocks or
 * coins are changed before the HUD is read. A won level stays in Winning for up to 2 s, then its
 * coins are banked and the game returns to Waiting, and two tests read the HUD across that step.
 * The multiplier test uses no fixture, so it sets up and clears its own engine and preference
 * store.
 */
#include "UiFixture.h"

#include "bonus/BonusBooster.h"
#include "bonus/BonusTimer.h"
#include "engine/Template.h"
#include "engine/ui/Slider.h"
#include "field/Block.h"
#include "progress/DataManager.h"
#include "scene/HudLayout.h"

#include <limits>
#include <string>
#include <vector>

namespace Brevane::testing {
namespace {

using Status = Game::Status;

class CanvasMainTest : public UiTest {
protected:
    // Loops over a copy of the block list, so destroying blocks cannot disturb the indices; a
    // count above the number left removes them all. Blocks removed this way pay no coins, which
    // the coin test relies on when it still expects $1,234 after a win.
    void RemoveBlocks(int count)
    {
        std::vector<Block*> blocks = game().GetBlocks();
        for (int i = 0; i < count && i < static_cast<int>(blocks.size()); ++i) {
            engine::DetachAndDestroy(&blocks[static_cast<std::size_t>(i)]->gameObject());
        }
    }
    void WinLevel()
    {
        RemoveBlocks(static_cast<int>(game().GetBlocks().size()));
        // The win is not declared in the call that removes the last block, so the game gets up to
        // 1.1 s of frames to notice the empty field.
        ASSERT_TRUE(RunUntil([&] { return game().status() == Status::Winning; }, 1.1f));
    }
};

TEST_F(CanvasMainTest, LevelTextsSliderAndSettingsButtonFollowTheGameStatus)
{
    engine::PlayerPrefs::SetInt("LEVEL1", 7);
    BootScene(false);
    const CanvasMain& h = hud();
    EXPECT_EQ(h.textLevel->text, "7");
    EXPECT_EQ(h.textNextLevel->text, "8");
    EXPECT_FLOAT_EQ(h.slider->value(), 0);
    EXPECT_TRUE(h.buttonSetting->gameObject().activeSelf()) << "shown with the menu";

    ASSERT_TRUE(menu().bPlay->Click());
    // One ring of 12 blocks at the first arena level; a quarter of them goes.
    ASSERT_EQ(game().nbBlocksStart(), 12);
    // Changes the stored level in mid-play to show that the HUD keeps the level it started with.
    engine::PlayerPrefs::SetInt("LEVEL1", 9);
    RemoveBlocks(3);
    Refresh();
    EXPECT_FLOAT_EQ(h.slider->value(), 0.25f);
    EXPECT_EQ(h.textLevel->text, "7") << "the level being played, whatever the store says meanwhile";
    EXPECT_EQ(h.textNextLevel->text, "8");
    EXPECT_FALSE(h.buttonSetting->gameObject().activeSelf());
    EXPECT_TRUE(h.slider->gameObject().activeInHierarchy());

    WinLevel();
    Refresh();
    EXPECT_FLOAT_EQ(h.slider->value(), 1);
    EXPECT_EQ(h.textLevel->text, "7");
    EXPECT_FALSE(h.buttonSetting->gameObject().activeSelf());

    RunSeconds(2);
    ASSERT_EQ(game().status(), Status::Waiting);
    // Winning adds one to the stored level, which was set to 9 during play, hence 10 and not 8.
    EXPECT_EQ(h.textLevel->text, "10");
    EXPECT_EQ(h.textNextLevel->text, "11");
    EXPECT_FLOAT_EQ(h.slider->value(), 0);
    EXPECT_TRUE(h.buttonSetting->gameObject().activeSelf());
}

TEST_F(CanvasMainTest, TheNextLevelOfTheTopIntLevelIsShownWithoutOverflow)
{
    // One more than this does not fit an int, so the next level has to be worked out in a wider
    // type or it would wrap.
    engine::PlayerPrefs::SetInt("LEVEL1", std::numeric_limits<int>::max());
    BootScene(false);
    EXPECT_EQ(hud().textLevel->text, "2147483647");
    EXPECT_EQ(hud().textNextLevel->text, "2147483648");
}

TEST_F(CanvasMainTest, CoinCountersIncludeTheLevelsCoinsAndDoNotJumpWhenTheyAreBanked)
{
    SetBalance("1000");
    engine::PlayerPrefs::SetString("COINSTOTAL1", "5000");
    BootScene(false);
    EXPECT_EQ(hud().textCoins->text, "$1,000");
    EXPECT_EQ(hud().textCoinsTotal->text, "$5,000");

    ASSERT_TRUE(menu().bPlay->Click());
    // The counters show stored plus unbanked coins: 1000 + 234 and 5000 + 234.
    game().AddCoins(234);
    Refresh();
    EXPECT_EQ(hud().textCoins->text, "$1,234");
    EXPECT_EQ(hud().textCoinsTotal->text, "$5,234");

    WinLevel();
    // Through the win and the banking 2 s later, frame by frame.
    for (float t = 0; t < 2.5f; t += FRAME) {
        engine->Frame(FRAME);
        ASSERT_EQ(hud().textCoins->text, "$1,234") << t << " s after the win";
        ASSERT_EQ(hud().textCoinsTotal->text, "$5,234") << t << " s after the win";
    }
    EXPECT_EQ(DataManager::GetCoins(), 1234u) << "banked";
    EXPECT_EQ(game().GetCoins(), 0u);
}

TEST_F(CanvasMainTest, TheCoinSumsStopAtTheLargestAmount)
{
    // The largest 64-bit unsigned value; adding 1 without a limit would wrap the counter to $0.
    SetBalance("18446744073709551615");
    BootScene(false);
    ASSERT_TRUE(menu().bPlay->Click());
    game().AddCoins(1);
    Refresh();
    EXPECT_EQ(hud().textCoins->text, "$18,446,744,073,709,551,615");
}

TEST_F(CanvasMainTest, CoinCountersShowEveryDigitOfAmountsPastDoublePrecision)
{
    // This is 2^53 + 1, the first whole number a double cannot hold: formatting through a double
    // would show a last digit of 2.
    SetBalance("9007199254740993");
    BootScene(false);
    Refresh();
    EXPECT_EQ(hud().textCoins->text, "$9,007,199,254,740,993");
    ASSERT_TRUE(menu().bPlay->Click());
    // Fills the balance up to exactly the largest 64-bit amount, so all 20 digits are tested
    // without reaching the limit.
    game().AddCoins(18446744073709551615u - 9007199254740993u);
    Refresh();
    EXPECT_EQ(hud().textCoins->text, "$18,446,744,073,709,551,615");
}

TEST_F(CanvasMainTest, TheSettingsButtonOpensTheSettingsPopup)
{
    BootScene(false);
    ASSERT_FALSE(setting().gameObject().activeSelf());
    ASSERT_TRUE(hud().buttonSetting->Click());
    EXPECT_TRUE(setting().gameObject().activeSelf());
}

TEST_F(CanvasMainTest, TheProgressSliderIsClampedToItsRange)
{
    BootScene(false);
    const struct {
        float scale;
        float shown;
    } cases[] = {{-0.5f, 0}, {0.3f, 0.3f}, {1.7f, 1}};
    for (const auto& c : cases) {
        // The slider is read with no frame in between, so the value comes from this call and not
        // from the game's own progress.
        hud().ScaleProgession(c.scale);
        EXPECT_FLOAT_EQ(hud().slider->value(), c.shown) << c.scale;
    }
}

// Boosts whose running state the test sets.
class BoosterDouble : public BonusBooster {
public:
    // Sets the inherited flag directly, so a boost runs without its usual trigger or duration.
    void Run(bool on) { _isBonus = on; }
};
class TimerDouble : public BonusTimer {
public:
    void Run(bool on) { _isBonus = on; }
};

TEST(HudMultiplier, ShowsTheProductOfTheRunningBoostsOnlyWhileOneRuns)
{
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
    {
        // The inner scope destroys the engine and its objects before the preference store is taken
        // away at the end.
        engine::Engine e;
        // A controller that never starts: only its boosts are read.
        auto field = std::make_unique<engine::GameObject>("Field");
        field->SetActive(false);
        auto* game = field->AddComponent<Game>();
        auto boosts = std::make_unique<engine::GameObject>("Boosts");
        boosts->SetActive(false);
        auto* booster = boosts->AddComponent<BoosterDouble>();
        auto* timer = boosts->AddComponent<TimerDouble>();
        game->SetScene({.bonusTimer = timer, .bonusBooster = booster});
        HudLayout::Hud hud = HudLayout::Build(*game);
        const engine::Text* text = hud.canvasMain->tMultiplicator;
        // AddRoot takes over ownership without moving the objects themselves, so the raw pointers
        // taken above stay valid.
        e.scene().AddRoot(std::move(field));
        e.scene().AddRoot(std::move(boosts));
        e.scene().AddRoot(std::move(hud.root));

        // A null text means the multiplier is hidden. With both boosts on, the factors multiply: 5
        // times 2 gives X10, not X7.
        const struct {
            bool booster;
            bool timer;
            const char* text;
        } cases[] = {{false, false, nullptr}, {true, false, "X5"}, {false, true, "X2"}, {true, true, "X10"}};
        for (const auto& c : cases) {
            booster->Run(c.booster);
            timer->Run(c.timer);
            // 0.2 s of frames, to let the HUD pick up the new boost states.
            e.Frames(12, 1.0f / 60);
            if (c.text == nullptr) {
                EXPECT_FALSE(text->gameObject().activeSelf());
            } else {
                EXPECT_TRUE(text->gameObject().activeSelf()) << c.text;
                EXPECT_EQ(text->text, c.text);
            }
        }
    }
    engine::PlayerPrefs::Use(nullptr);
}

} // namespace
} // namespace Brevane::testing
