/*
 * Checks the comfort options, feedback numbers and reduced motion, through what they change in the
 * scene: the pay that floats over broken blocks, the count-up after a win, the menu's entrance,
 * particle bursts and the marks in the settings, along with the first level's hint. Options are
 * switched through Comfort or the settings popup, and blocks are broken with Touch, whose pay
 * raises the numbers. The choices live in the preferences, which outlast an engine, so two tests
 * drop the engine and boot again over the same store.
 */
#include "UiFixture.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "field/Block.h"
#include "field/Explosion.h"
#include "progress/Comfort.h"
#include "services/ads/GdprManager.h"
#include "ui/CoinsCountUp.h"
#include "ui/FloatingNumbers.h"

#include <string>

namespace Brevane::testing {
namespace {

class ComfortTest : public UiTest {
protected:
    // Looked up on each call, so it stays right after a reboot; the scene has to be booted first.
    FloatingNumbers& numbers() { return *Root("FloatingNumbers").GetComponent<FloatingNumbers>(); }
    /// Starts a level and breaks `count` blocks of its first ring with a finger's worth of damage.
    void BreakBlocks(std::size_t count)
    {
        ASSERT_TRUE(menu().bPlay->Click());
        RunSeconds(2); // the arena covers the first ring
        // A copy, so blocks that leave the game's list as they break do not shift the indices. A
        // count of 0 just starts the level and waits for the ring.
        std::vector<Block*> blocks = game().GetBlocks();
        ASSERT_GE(blocks.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            blocks[i]->Touch(1'000'000);
        }
    }
    // Exactly one of the two marks should be active. Any other state returns a text that equals
    // neither "ON" nor "OFF", so the comparison fails and prints it.
    static std::string Mark(const engine::Button* b)
    {
        const bool on = b->gameObject().Find(PopupSetting::MARK_ON)->activeSelf();
        const bool off = b->gameObject().Find(PopupSetting::MARK_OFF)->activeSelf();
        return on == off ? "both or neither" : on ? "ON" : "OFF";
    }
};

TEST_F(ComfortTest, FeedbackNumbersAreOnOnAFreshInstallAndOffWhenTurnedOffOrUnderReducedMotion)
{
    EXPECT_TRUE(Comfort::GetFeedbackNumbers());
    BootScene(false);
    BreakBlocks(3);
    EXPECT_EQ(numbers().Active(), 3u);
    // Lets the first three numbers run out, so the zero below can only mean that no new one was
    // raised.
    RunSeconds(FloatingNumbers::LIFETIME + 0.1f);

    Comfort::ToggleFeedbackNumbers();
    game().GetBlocks().front()->Touch(1'000'000);
    EXPECT_EQ(numbers().Active(), 0u) << "turned off";

    Comfort::ToggleFeedbackNumbers();
    // The numbers are on again by now, so reduced motion alone has to hold them back.
    Comfort::ToggleReducedMotion();
    for (Block* block : game().GetBlocks()) {
        block->Touch(1'000'000);
    }
    EXPECT_EQ(numbers().Active(), 0u) << "reduced motion wins";
}

TEST_F(ComfortTest, ABrokenBlockRaisesItsPayOverItselfThatFadesOutAndThePoolNeverGrows)
{
    BootScene(false);
    BreakBlocks(1);
    ASSERT_EQ(numbers().Active(), 1u);
    engine->Frame(FRAME); // the frame that shows it
    const engine::Text* first = nullptr;
    // Just one number is active, so the text the loop ends with is that one.
    for (const engine::Text* t : numbers().texts) {
        if (t->gameObject().activeSelf()) {
            first = t;
        }
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "+1") << "one coin a block on the first level";
    const float y0 = first->rectTransform()->anchoredPosition().y;
    RunSeconds(FloatingNumbers::LIFETIME / 2);
    EXPECT_GT(first->rectTransform()->anchoredPosition().y, y0) << "it rises";
    EXPECT_LT(first->color.a, 1) << "and fades";
    // With the half before it, this makes one and a half lifetimes, past the end of the number.
    RunSeconds(FloatingNumbers::LIFETIME);
    EXPECT_EQ(numbers().Active(), 0u);
    EXPECT_FALSE(first->gameObject().activeSelf());

    // More numbers than texts, as on the largest field: the oldest are taken again.
    for (int i = 0; i < 100; ++i) {
        FloatingNumbers::Spawn({0, 0, 0}, static_cast<std::uint64_t>(i));
    }
    EXPECT_EQ(numbers().Active(), FloatingNumbers::POOL_SIZE);
}

TEST_F(ComfortTest, ReducedMotionFollowsTheSystemUntilChosenAndStillsTheMenuAndThinsBursts)
{
    EXPECT_FALSE(Comfort::ReducedMotion()) << "the desktop asks for nothing";
    Comfort::SetSystemPrefersReducedMotion(true);
    EXPECT_TRUE(Comfort::ReducedMotion());
    // Until now the system's wish decided; the first toggle turns the value in force, on, into a
    // stored choice of off.
    Comfort::ToggleReducedMotion();
    EXPECT_FALSE(Comfort::ReducedMotion()) << "the player's choice wins";
    Comfort::SetSystemPrefersReducedMotion(false);
    // Turns the stored choice from off to on while the system asks for nothing, so the rest of the
    // test depends on the choice alone.
    Comfort::ToggleReducedMotion();
    ASSERT_TRUE(Comfort::ReducedMotion());

    BootScene(false);
    // The menu opens with its play button in place, not sliding in.
    const engine::Vector2 rest = menu().bPlay->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
    ASSERT_TRUE(menu().bPlay->Click());
    RunSeconds(0.5f);
    // Reopens the menu after play. The position is compared at once, with no frame in which a
    // slide could finish, so a button that started off its place would be caught.
    game().SetStatus(Game::Status::Waiting);
    EXPECT_EQ(menu().bPlay->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition(), rest);

    engine::GameObject burst("burst");
    auto* particles = burst.AddComponent<engine::ParticleSystem>();
    // Bursts are cut to a quarter, 40 to 10, but a small one must not vanish: 3 / 4 in whole
    // numbers would be 0, and 1 is expected.
    particles->settings.bursts = {{.time = 0, .count = 40}, {.time = 0.5f, .count = 3}};
    Explosion::ThinForComfort(burst);
    EXPECT_EQ(particles->settings.bursts[0].count, 10);
    EXPECT_EQ(particles->settings.bursts[1].count, 1);
}

TEST_F(ComfortTest, EveryToggleSaysItsStateInAWordThatFollowsAClick)
{
    BootScene(false);
    ASSERT_TRUE(hud().buttonSetting->Click());
    Refresh();
    PopupSetting& s = setting();
    const struct {
        engine::Button* button;
        const char* before;
    } toggles[] = {{s.buttonParticles, "ON"},
                   {s.buttonSoundEffect, "ON"},
                   {s.buttonSoundMusic, "OFF"},
                   {s.buttonReducedMotion, "OFF"},
                   {s.buttonFeedbackNumbers, "ON"}};
    // Each mark is read straight after the click, with no frame in between, so the click itself
    // has to update it.
    for (const auto& t : toggles) {
        EXPECT_EQ(Mark(t.button), t.before) << t.button->gameObject().name;
        ASSERT_TRUE(t.button->Click());
        EXPECT_EQ(Mark(t.button), std::string(t.before) == "ON" ? "OFF" : "ON") << t.button->gameObject().name;
    }
    // The last two clicks must reach the options and not just the marks: reduced motion went from
    // off to on, feedback numbers from on to off.
    EXPECT_TRUE(Comfort::ReducedMotion());
    EXPECT_FALSE(Comfort::GetFeedbackNumbers());
}

TEST_F(ComfortTest, AWonLevelsCoinsCountUpUnderTheBannerWhenFeedbackNumbersAreOn)
{
    for (const bool on : {false, true}) {
        engine.reset();
        // Comfort is switched by toggling, so the current value is compared first. Numbers start
        // on, so the first round turns them off and the second turns them on again.
        if (on != Comfort::GetFeedbackNumbers()) {
            Comfort::ToggleFeedbackNumbers();
        }
        BootScene(false);
        // Breaks nothing: it starts the level and waits for the ring, and the loop below then
        // breaks every block to win.
        BreakBlocks(0);
        for (Block* block : game().GetBlocks()) {
            block->Touch(1'000'000);
        }
        const engine::Text& countUp = *Root("ResultsCard").Find("panel/countUp")->GetComponent<engine::Text>();
        ASSERT_TRUE(RunUntil([this] { return game().status() == Game::Status::Winning; }, 2));
        engine->Frame(FRAME);
        EXPECT_EQ(countUp.gameObject().activeSelf(), on);
        if (!on) {
            continue;
        }
        // Taken one frame into the win, as the starting point that the final text has to differ
        // from.
        const std::string early = countUp.text;
        RunSeconds(CoinsCountUp::DURATION);
        EXPECT_NE(countUp.text, early) << "it counts";
        // Has to be read while the win still lasts, since banking sets the game's coins back to 0.
        EXPECT_EQ(countUp.text, "+$" + std::to_string(game().GetCoins())) << "up to the level's coins";
        RunSeconds(2);
        EXPECT_FALSE(countUp.gameObject().activeSelf()) << "gone once banked";
    }
}

TEST_F(ComfortTest, TheFirstLevelsHintGoesAtTheFirstTapAndNeverComesBack)
{
    // At level 1 play starts without a click on the menu's button, so this test never presses it.
    engine::PlayerPrefs::SetInt("LEVEL1", 1);
    BootScene(false);
    Refresh();
    engine::GameObject& hint = *Root("FloatingNumbers").Find("hint");
    engine::GameObject& title = *Root("FloatingNumbers").Find("title");
    ASSERT_EQ(game().status(), Game::Status::Playing) << "the first level starts by itself";
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_EQ(hint.GetComponent<engine::Text>()->text, "Tap the blocks!");
    EXPECT_TRUE(title.activeSelf()) << "the first start shows the game's title";
    EXPECT_EQ(title.GetComponent<engine::Text>()->text, "ringburst");

    // Press and release go in separate frames, so the game sees a whole tap.
    engine->inputQueue().TouchEvent(1, {300, 300}, engine::TouchPhase::Began);
    engine->Frame(FRAME);
    engine->inputQueue().TouchEvent(1, {300, 300}, engine::TouchPhase::Ended);
    engine->Frame(FRAME);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_FALSE(title.activeSelf());

    // A new run of the same first level.
    engine.reset();
    BootScene(false);
    Refresh();
    ASSERT_EQ(game().status(), Game::Status::Playing);
    EXPECT_FALSE(Root("FloatingNumbers").Find("hint")->activeSelf());
}

TEST_F(ComfortTest, TheFirstLevelsHintWaitsUntilTheConsentDialogIsAnswered)
{
    engine::PlayerPrefs::SetInt("LEVEL1", 1);
    BootScene(false);
    GameUtils::GdprManager& consent = *GameUtils::BVManager::instance->gdprManager();
    consent.Show({});
    Refresh();
    engine::GameObject& hint = *Root("FloatingNumbers").Find("hint");
    ASSERT_EQ(game().status(), Game::Status::Playing);
    EXPECT_FALSE(hint.activeSelf()) << "not under the dialog";
    // Hides the dialog's canvas without giving an answer, which shows that the hint follows
    // whether the dialog is visible.
    consent.canvas->SetActive(false);
    Refresh();
    EXPECT_TRUE(hint.activeSelf()) << "shown once the dialog is gone";
}

} // namespace
} // namespace Brevane::testing
