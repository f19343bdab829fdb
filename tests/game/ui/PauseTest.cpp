/*
 * Plays levels in a booted scene and checks that a pause halts the game clock and the field, and
 * that a resume carries on from the same state. The tests act through button clicks, touches and
 * application events, let frames run, then compare engine::Time, ball positions and the pause
 * panel. Time scale and fixed step are static state of engine::Time, so their values around a
 * pause are part of what is checked.
 */
#include "UiFixture.h"

#include "engine/Time.h"
#include "field/Ball.h"
#include "field/Block.h"
#include "field/Cam.h"
#include "field/Game.h"
#include "ui/PauseController.h"

#include <cmath>
#include <vector>

namespace Brevane::testing {
namespace {

class PauseTest : public UiTest {
protected:
    /// A level with balls flying, `seconds` into it.
    void PlayFor(float seconds)
    {
        SetLevel("balls-nb", 4);
        BootScene(false);
        ASSERT_TRUE(menu().bPlay->Click());
        RunSeconds(seconds);
        ASSERT_EQ(game().status(), Game::Status::Playing);
    }
    // Looked up on each call, so it finds the controller of the current scene even after the
    // engine was rebuilt. Needs a booted scene with a PauseLayer root.
    PauseController& pause() { return *Root("PauseLayer").GetComponent<PauseController>(); }
    std::vector<engine::Vector3> Balls()
    {
        std::vector<engine::Vector3> positions;
        for (const Ball* ball : game().GetBalls()) {
            positions.push_back(ball->transform().position());
        }
        return positions;
    }
};

TEST_F(PauseTest, APauseStopsGameTimeAndPhysicsAndTheResumeCarriesOnExactlyAsWithoutIt)
{
    // The same level played for 3 s straight, as the reference.
    PlayFor(1.5f);
    // Split into 1.5 s and 1.5 s like the paused run, so both runs advance through the same calls
    // on either side of the pause point.
    RunSeconds(1.5f);
    const std::vector<engine::Vector3> reference = Balls();
    const float referenceTime = engine::Time::time();
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(reference.empty());

    // The same save and random source again, for the paused run.
    engine.reset();
    // The fixture is cycled by hand inside one test. SetUp follows TearDown because the framework
    // calls TearDown once more at the end.
    TearDown();
    SetUp();
    PlayFor(1.5f);
    const float scale = engine::Time::timeScale();
    const float step = engine::Time::fixedDeltaTime();
    ASSERT_TRUE(pause().buttonPause->gameObject().activeInHierarchy()) << "shown during play";
    ASSERT_TRUE(pause().buttonPause->Click());
    // Time that slipped by in this 0.1 s would escape the check against pausedAt, but would show
    // up against referenceTime at the end.
    RunSeconds(0.1f);
    const float pausedAt = engine::Time::time();
    const std::vector<engine::Vector3> frozen = Balls();
    const std::string playTime = engine::PlayerPrefs::GetString("STAT_PLAYTIME_MS1", "");
    RunSeconds(5);
    EXPECT_TRUE(pause().paused());
    EXPECT_TRUE(pause().panel->activeInHierarchy());
    EXPECT_FALSE(pause().buttonPause->gameObject().activeInHierarchy());
    EXPECT_EQ(engine::Time::time(), pausedAt) << "game time stands still";
    EXPECT_EQ(Balls(), frozen) << "and so does the field";
    EXPECT_EQ(engine::PlayerPrefs::GetString("STAT_PLAYTIME_MS1", ""), playTime) << "no play time counted";

    ASSERT_TRUE(pause().buttonResume->Click());
    EXPECT_EQ(engine::Time::timeScale(), scale);
    EXPECT_EQ(engine::Time::fixedDeltaTime(), step);
    EXPECT_FALSE(pause().panel->activeInHierarchy());
    RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(engine::Time::time(), referenceTime);
    EXPECT_EQ(Balls(), reference) << "the level goes on as if it had never stopped";
}

TEST_F(PauseTest, LosingFocusPausesAPlayedLevelOnlyAndAFingerOnThePanelResumesWithoutBreakingABlock)
{
    BootScene(false);
    engine->ApplicationPause(true);
    engine->Frame(FRAME);
    EXPECT_FALSE(pause().paused()) << "nothing to pause in the menu";
    EXPECT_FALSE(pause().buttonPause->gameObject().activeInHierarchy());
    engine->ApplicationPause(false);

    ASSERT_TRUE(menu().bPlay->Click());
    RunSeconds(2);
    engine->ApplicationPause(true);
    engine->Frame(FRAME);
    ASSERT_TRUE(pause().paused());
    const int blocks = game().GetNbBLocks();
    // A finger on a block lands on the panel: it resumes and breaks nothing.
    const engine::Vector3 camera = game().cam()->cam->transform().position();
    const engine::Vector3 block = game().GetBlocks().at(0)->transform().position();
    const auto w = static_cast<float>(engine::Screen::width());
    // Pixels per world unit on the plane z = 0, for a view whose half width equals the camera's
    // distance. With w = 1000 and camera.z = -10, f is 50, so a block 2 units right of the camera
    // lands at x = 600.
    const float f = w / (2 * std::abs(camera.z));
    const engine::Vector2 onBlock{w / 2 + (block.x - camera.x) * f,
                                  static_cast<float>(engine::Screen::height()) / 2 + (block.y - camera.y) * f};
    engine->inputQueue().TouchEvent(1, onBlock, engine::TouchPhase::Began);
    engine->Frame(FRAME);
    engine->inputQueue().TouchEvent(1, onBlock, engine::TouchPhase::Ended);
    engine->Frame(FRAME);
    EXPECT_FALSE(pause().paused());
    RunSeconds(1);
    EXPECT_EQ(game().GetNbBLocks(), blocks);

    pause().Pause();
    pause().Toggle();
    EXPECT_FALSE(pause().paused()) << "P resumes";
    pause().Toggle();
    EXPECT_TRUE(pause().paused()) << "P pauses";
}

TEST_F(PauseTest, AVideoThatEndsUnderThePanelGivesItsTimeBackOnlyAtTheResume)
{
    PlayFor(1);
    ASSERT_TRUE(pause().buttonPause->Click());
    // A rewarded video's end sets the normal speed again.
    Utils::SlowMotion(1);
    // The speed change came during the pause, so the clock is sampled after some frames and must
    // still not move.
    RunSeconds(0.5f);
    const float pausedAt = engine::Time::time();
    RunSeconds(1);
    EXPECT_EQ(engine::Time::time(), pausedAt);
    pause().Resume();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

} // namespace
} // namespace Brevane::testing
