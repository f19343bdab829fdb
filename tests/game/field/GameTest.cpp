/*
 * Boots the real main scene on a prepared save and checks the life of a level: the menu giving way
 * to play, stored row levels turning into rings, balls and diamonds, the arena and camera moving,
 * and the win being detected and banked. Row levels go into the save before Boot(), because the
 * field is built from it there. Boot() runs one frame and leaves the menu up; on a level-one save
 * the next frame starts play, so tests that need play run it themselves. Tests that build the
 * scene several times reset the engine after each round, while the save stays in place from round
 * to round.
 */
#include "FieldFixture.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "field/Ball.h"
#include "field/BallRed.h"
#include "field/Block.h"
#include "field/Diamond.h"
#include "field/Rocket.h"
#include "progress/DataManager.h"
#include "scene/MainScene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace Brevane::testing {
namespace {

using Status = Game::Status;

TEST_F(FieldTest, AFirstRunShowsTheMenuThenStartsPlayByItself)
{
    Boot();
    EXPECT_EQ(game().status(), Status::Waiting) << "the menu comes first";
    EXPECT_FALSE(game().gameObject().activeSelf());
    // This second frame lasts 1/60 s, longer than the 0.01 s wait, so it is enough to start play.
    engine->Frame(FRAME);
    EXPECT_EQ(game().status(), Status::Playing) << "0.01 s later play starts by itself";
    EXPECT_TRUE(game().gameObject().activeSelf());
}

TEST_F(FieldTest, FromLevelTwoTheMenuWaitsForThePlayButton)
{
    // A save past level one has no automatic start. The two seconds run below are 120 frames, far
    // more than the single frame a first run needs.
    engine::PlayerPrefs::SetInt("LEVEL1", 2);
    Boot();
    RunSeconds(2);
    EXPECT_EQ(game().status(), Status::Waiting);
}

// An arena level with the block total and outer radius it must give. Level n has rings 0 to n-1
// and a full radius of 3 + 1.5n: level 3 has rings of 12, 18 and 25 blocks, 55 in all, inside a
// radius of 7.5.
struct RingCase {
    int arena;
    int blocks;
    float arenaRadius;
};

class RingLayout : public FieldTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(RingLayout, RingsHoldFloorOfTwoPiRadiusOverOnePointFiveBlocks)
{
    const RingCase c = GetParam();
    SetRowLevel("AREA-SIZE", c.arena);
    Boot();
    const std::vector<Block*> blocks = game().GetBlocks();
    EXPECT_EQ(static_cast<int>(blocks.size()), c.blocks);
    EXPECT_EQ(game().nbBlocksStart(), c.blocks);
    // The arena has a radius of 1.5 at scale 1, so level 1 must grow to scale 3 to reach 4.5.
    EXPECT_FLOAT_EQ(game().areaLimit()->maxScale() * 1.5f, c.arenaRadius);

    // Grouping keeps the order of GetBlocks() within a ring, and the angle check below relies on
    // it: the i-th block of a ring must sit at the i-th step.
    std::map<int, std::vector<float>> degreesByLine;
    for (const Block* b : blocks) {
        degreesByLine[b->numLine()].push_back(b->degree());
    }
    for (auto& [line, degrees] : degreesByLine) {
        const float radius = 3 + 1.5f * static_cast<float>(line);
        // Ring 1 has radius 4.5: 4.5 * 6.2831855 / 1.5 is 18.85, so 18 blocks fit.
        const int expected = static_cast<int>(std::floor(radius * 6.2831855f / 1.5f));
        ASSERT_EQ(static_cast<int>(degrees.size()), expected) << "ring " << line;
        for (std::size_t i = 0; i < degrees.size(); ++i) {
            // The room left over by the rounding is shared out evenly: the 12 blocks of ring 0
            // stand 30 degrees apart, starting at 0.
            EXPECT_NEAR(degrees[i], 360.0f / static_cast<float>(expected) * static_cast<float>(i), 1e-3f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Arena, RingLayout,
                         ::testing::Values(RingCase{1, 12, 4.5f}, RingCase{3, 55, 7.5f}, RingCase{4, 86, 9},
                                           RingCase{10, 403, 18}, RingCase{30, 3094, 48}));

// Levels from a damaged or edited save build no more than the rows' top levels do.
TEST_F(FieldTest, StoredLevelsAboveTheRowsMaxBuildTheFieldOfTheMax)
{
    // Levels this far out of range must be cut to the row's maximum before they size the field;
    // the largest int would also overflow if anything were added to it.
    SetRowLevel("AREA-SIZE", std::numeric_limits<int>::max());
    SetRowLevel("BALLS-NB", 5000);
    SetRowLevel("BALLSRED-NB", 5000);
    SetRowLevel("ROCKET-NB", std::numeric_limits<int>::max());
    Boot();
    EXPECT_EQ(game().nbBlocksStart(), 3094) << "the field of the top arena level, 30";
    // Counts by tag. Reading a tag that was not launched gives 0, so a missing kind fails the
    // comparison instead of the lookup.
    std::map<std::string, int> launched;
    for (const Ball* b : game().GetBalls()) {
        ++launched[b->gameObject().tag];
    }
    // The expected counts come from the rows themselves, so they follow a change of a row's
    // maximum; the 3094 blocks above are a fixed number and do not.
    EXPECT_EQ(launched["Ball"], static_cast<int>(DataManager::iBallsNb().GetValueMax()));
    EXPECT_EQ(launched["BallRed"], static_cast<int>(DataManager::iBallsRedNb().GetValueMax()));
    EXPECT_EQ(launched["Rocket"], static_cast<int>(DataManager::iRocketNb().GetValueMax()));
}

// A template that did not load, or that builds the wrong thing, leaves the field without that
// kind of item and says so; the other kinds launch as usual.
TEST_F(FieldTest, ABallTemplateThatFailsLeavesTheFieldWithoutThatItemAndALogLine)
{
    // With registered false the path has no template at all; with true it has one that builds a
    // plain object without the expected item component.
    struct Case {
        const char* path;
        const char* tag;
        bool registered;
    };
    for (const Case c : {Case{"Prefabs/Ball", "Ball", false}, Case{"Prefabs/BallRed", "BallRed", false},
                         Case{"Prefabs/Rocket", "Rocket", false}, Case{"Prefabs/Ball", "Ball", true},
                         Case{"Prefabs/BallRed", "BallRed", true}, Case{"Prefabs/Rocket", "Rocket", true}}) {
        SCOPED_TRACE(std::string(c.path) + (c.registered ? " building nothing" : " missing"));
        // Level 2 of each row gives one item, so a full field launches three and a field lacking
        // one kind launches two.
        SetRowLevel("ROCKET-NB", 2);
        SetRowLevel("BALLSRED-NB", 2);
        SetRowLevel("BALLS-NB", 2);
        // The steps of Boot() are written out here because the template has to be swapped after
        // RegisterResources() has registered it and before Build() uses it.
        engine = std::make_unique<engine::Engine>(&platform);
        mixer = &platform::RecordingMixer::Install();
        MainScene::RegisterResources();
        engine::Resources::Unregister(c.path);
        if (c.registered) {
            const std::string path = c.path;
            engine::Resources::Register(
                path, std::make_shared<engine::Template>(
                          engine::Template{path, [] { return std::make_unique<engine::GameObject>("NotAnItem"); }}));
        }
        // Capture starts before the build so that a line logged while the field is created is
        // caught too.
        engine::LogCapture log;
        MainScene::Build(engine->scene());
        engine->Frame(FRAME);
        RunSeconds(1);

        std::map<std::string, int> launched;
        for (const Ball* b : game().GetBalls()) {
            ++launched[b->gameObject().tag];
        }
        EXPECT_EQ(launched[c.tag], 0);
        EXPECT_EQ(launched["Ball"] + launched["BallRed"] + launched["Rocket"], 2) << "the other two kinds launch";
        EXPECT_TRUE(log.Contains(c.path));
        EXPECT_EQ(game().gameObject().Find("NotAnItem"), nullptr) << "nothing half-built stays on the field";
        // Ends this scene before the next round builds its own on the same platform.
        engine.reset();
    }
}

// The same for the items the field builds by the ring and the tap: a block, diamond or finger
// template that builds no item is left out with a log line, and play goes on.
TEST_F(FieldTest, AFieldItemTemplateThatBuildsNoItemIsLeftOut)
{
    for (const char* path : {"Prefabs/Blocks/1", "Prefabs/Diamond", "Prefabs/Finger"}) {
        SCOPED_TRACE(path);
        SetRowLevel("DIAMOND-NB", 2);
        engine = std::make_unique<engine::Engine>(&platform);
        mixer = &platform::RecordingMixer::Install();
        MainScene::RegisterResources();
        const std::string p = path;
        // Replaces the template just registered under this path; the build below then gets an
        // object that is no item.
        engine::Resources::Register(p, std::make_shared<engine::Template>(engine::Template{
                                           p, [] { return std::make_unique<engine::GameObject>("NotAnItem"); }}));
        engine::LogCapture log;
        MainScene::Build(engine->scene());
        engine->Frame(FRAME);
        // The first frame ends at the menu and this one starts play, so that the touch below
        // reaches a running field and calls for the finger template.
        engine->Frame(FRAME);
        engine->inputQueue().TouchEvent(1, {540, 960}, engine::TouchPhase::Began);
        RunSeconds(0.5f);

        EXPECT_TRUE(log.Contains(path));
        EXPECT_EQ(game().gameObject().Find("NotAnItem"), nullptr) << "nothing half-built stays on the field";
        if (p == "Prefabs/Diamond") {
            EXPECT_EQ(game().GetNbDiamonds(), 0);
            EXPECT_GT(game().GetNbBLocks(), 0) << "the blocks chosen for diamonds stay";
        }
        engine.reset();
    }
}

TEST_F(FieldTest, LevelCoinsStopAtTheLargestAmount)
{
    Boot();
    constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
    // AddCoins() returns what was really added. With MAX - 1 stored there is room for one more
    // coin, so adding 7 returns 1, and from then on every call here returns 0 instead of wrapping
    // round.
    EXPECT_EQ(game().AddCoins(MAX - 1), MAX - 1);
    EXPECT_EQ(game().AddCoins(7), 1u) << "only what fitted was added";
    EXPECT_EQ(game().GetCoins(), MAX);
    EXPECT_EQ(game().AddCoins(MAX), 0u);
    EXPECT_EQ(game().GetCoins(), MAX);
}

TEST_F(FieldTest, LaunchNumbersGoRocketsThenRedBallsThenBalls)
{
    SetRowLevel("ROCKET-NB", 3);   // 2 rockets
    SetRowLevel("BALLSRED-NB", 2); // 1 red ball
    SetRowLevel("BALLS-NB", 4);    // 3 balls
    Boot();
    // Tag and number are compared in the order of GetBalls(), which checks both that the list is
    // grouped by kind and that one numbering runs through all kinds. A stored level n gives n - 1
    // items here.
    std::vector<std::pair<std::string, int>> launch;
    for (const Ball* b : game().GetBalls()) {
        launch.emplace_back(b->gameObject().tag, b->num());
    }
    const std::vector<std::pair<std::string, int>> expected{{"Rocket", 0}, {"Rocket", 1}, {"BallRed", 2},
                                                            {"Ball", 3},   {"Ball", 4},   {"Ball", 5}};
    EXPECT_EQ(launch, expected);
}

TEST_F(FieldTest, BallsLaunchOneSpawnIntervalApart)
{
    SetRowLevel("BALLS-NB", 4); // 3 balls, 2 s apart at the first spawn level
    Boot();
    engine->Frame(FRAME); // play starts
    // -1 marks a ball not launched yet; the clock cannot give a negative time.
    std::vector<float> launchedAt(3, -1);
    // The condition is read once per frame, so each launch time can be up to a frame late, hence
    // the tolerance of two frames below. Six seconds leave room for the two intervals, 4 s
    // together.
    RunUntil(
        [&] {
            const auto balls = game().GetBalls();
            for (std::size_t i = 0; i < balls.size(); ++i) {
                if (launchedAt[i] < 0 && balls[i]->status == Ball::Status::Moving) {
                    launchedAt[i] = engine::Time::time();
                }
            }
            return launchedAt[2] >= 0;
        },
        6);
    // Stops here if the third ball did not launch in time, since -1 would make the differences
    // below meaningless.
    ASSERT_GE(launchedAt[2], 0);
    EXPECT_NEAR(launchedAt[1] - launchedAt[0], 2.0f, 2 * FRAME);
    EXPECT_NEAR(launchedAt[2] - launchedAt[1], 2.0f, 2 * FRAME);
}

TEST_F(FieldTest, TheArenaGrowsForNPlusHalfASecondAndTheCameraFollows)
{
    SetRowLevel("AREA-SIZE", 1);
    Boot();
    engine->Frame(FRAME);
    ASSERT_EQ(game().status(), Status::Playing);
    const float start = engine::Time::time();
    // The arena starts at scale 1.5 and grows by one per second. Level 1 has its target at 3, so
    // the way takes 1.5 s, which is the level plus a half.
    ASSERT_TRUE(RunUntil([&] { return arenaScale() >= 3.0f; }, 5));
    EXPECT_NEAR(engine::Time::time() - start, 1.5f, 2 * FRAME);
    RunSeconds(1);
    // The last step may overshoot by one frame of growth, 1/60, which is what 10 / 60 / 10 comes
    // to.
    EXPECT_NEAR(arenaScale(), 3.0f, 10.0f / 60 / 10 + 1e-4f) << "growth stops at the first frame past the target";
    const engine::Vector3 camera = game().cam()->cam->transform().position();
    // Measured against the scale really reached, not against 3, because of that overshoot. At
    // exactly 3 the camera would be at y 0.48 and z -4.8.
    EXPECT_NEAR(camera.y, 0.16f * arenaScale(), 1e-4f);
    EXPECT_NEAR(camera.z, -1.6f * arenaScale(), 1e-4f);
    EXPECT_NEAR(game().cam()->transform().position().y, camera.y, 1e-5f) << "the rig carries the camera's height";
}

TEST_F(FieldTest, TheFirstFrameAlreadyHoldsTheCameraWhereTheBuiltArenaPlacesIt)
{
    // On a fresh save and on a returning one, the first frame drawn must not show the scene's
    // initial camera distance.
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        engine::PlayerPrefs::SetInt("LEVEL1", level);
        Boot();
        const float s = arenaScale();
        ASSERT_FLOAT_EQ(s, 1.5f) << "the level is built";
        // At the starting scale of 1.5 this is z -2.4 and y 0.24, already in place after the
        // single frame of Boot().
        EXPECT_NEAR(game().cam()->cam->transform().position().z, -1.6f * s, 1e-5f);
        EXPECT_NEAR(game().cam()->transform().position().y, 0.16f * s, 1e-5f);
        engine.reset();
    }
}

TEST_F(FieldTest, TheArenaDoesNotGrowWhileWaiting)
{
    engine::PlayerPrefs::SetInt("LEVEL1", 2);
    Boot();
    // During play the same time would be enough to grow from 1.5 to 3.
    RunSeconds(3);
    EXPECT_FLOAT_EQ(arenaScale(), 1.5f);
}

TEST_F(FieldTest, CoinsGoThroughTheBoostMultipliersIntoTheLevelCoins)
{
    Boot();
    game().AddCoins(7);
    EXPECT_EQ(game().GetCoins(), 7u);
}

TEST_F(FieldTest, TheWinComesAtTheNextWholeSecondCheckAndBanksTwoSecondsLater)
{
    SetRowLevel("AREA-SIZE", 1);
    Boot();
    engine->Frame(FRAME);
    ASSERT_EQ(game().status(), Status::Playing);
    RunSeconds(2); // the arena covers ring 0
    for (Block* b : game().GetBlocks()) {
        // Hitting a block for exactly the health it has left breaks it. Each block pays its health
        // once whoever breaks it, so the total is 12 even if a ball got to some first.
        b->Touch(b->health());
    }
    EXPECT_EQ(game().GetCoins(), 12u);
    RunSeconds(0.25f); // blocks die 0.2 s after their killing hit
    EXPECT_EQ(game().GetNbBLocks(), 0);
    const float goneAt = engine::Time::time();
    // The win is looked for once a second, so up to a second may pass after the last block has
    // gone.
    ASSERT_TRUE(RunUntil([&] { return game().status() == Status::Winning; }, 1.1f));
    EXPECT_LE(engine::Time::time() - goneAt, 1.0f + 2 * FRAME);
    const float wonAt = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return game().status() == Status::Waiting; }, 2.5f));
    EXPECT_NEAR(engine::Time::time() - wonAt, 2.0f, 2 * FRAME);
    EXPECT_EQ(DataManager::GetCoins(), 12u);
    EXPECT_EQ(DataManager::GetLevel(), 2);
    // Banking moves the coins to the save and empties the level's count, so the next level starts
    // at 0.
    EXPECT_EQ(game().GetCoins(), 0u);
    EXPECT_EQ(game().GetNbBLocks(), 12) << "the menu shows a freshly built field";
}

TEST_F(FieldTest, AFieldOfDiamondsOnlyIsWonWhenTheLastDiamondGoes)
{
    SetRowLevel("AREA-SIZE", 1);
    // More diamonds than places: each place takes one, which leaves no blocks, and nbBlocksStart()
    // counts the blocks after that exchange.
    SetRowLevel("DIAMOND-NB", 20); // 19 diamonds for 12 places
    Boot();
    EXPECT_EQ(game().GetNbBLocks(), 0);
    EXPECT_EQ(game().GetNbDiamonds(), 12);
    EXPECT_EQ(game().nbBlocksStart(), 0);
    engine->Frame(FRAME);
    // Two seconds include at least one win check with no block left, so a check that counted
    // blocks alone would have ended the level here.
    RunSeconds(2);
    EXPECT_EQ(game().status(), Status::Playing) << "never won while a diamond remains";
    for (Diamond* d : game().GetDiamonds()) {
        d->Touch();
    }
    EXPECT_EQ(game().GetCoins(), 1200u) << "12 diamonds of 100";
    ASSERT_TRUE(RunUntil([&] { return game().status() == Status::Winning; }, 1.1f));
}

TEST_F(FieldTest, ADiamondKeepsTheRingPlaceOfTheBlockItReplaced)
{
    SetRowLevel("AREA-SIZE", 2);
    SetRowLevel("DIAMOND-NB", 2); // one diamond
    Boot();
    const auto diamonds = game().GetDiamonds();
    ASSERT_EQ(diamonds.size(), 1u);
    const Diamond* d = diamonds[0];
    EXPECT_GE(d->numLine(), 0);
    // The same rule as for blocks: ring 0 has radius 3 and ring 1 has 4.5.
    const float radius = 3 + 1.5f * static_cast<float>(d->numLine());
    EXPECT_FLOAT_EQ(d->radius(), radius);
    EXPECT_EQ(game().GetNbBLocks(), 12 + 18 - 1);
}

TEST_F(FieldTest, OnAWinBallsStopAndDriftToTheCentre)
{
    SetRowLevel("AREA-SIZE", 4);
    SetRowLevel("BALLS-NB", 2);
    Boot();
    engine->Frame(FRAME);
    RunSeconds(1.5f); // launched and flying
    Ball* ball = game().GetBalls().at(0);
    ASSERT_EQ(ball->status, Ball::Status::Moving);
    // Sets the win directly instead of clearing the 86 blocks; the ball reacts to it on the next
    // frame.
    game().SetStatus(Status::Winning);
    engine->Frame(FRAME);
    ASSERT_EQ(ball->status, Ball::Status::Stoping);
    const float before = ball->transform().position().xy().Length();
    engine->Frame(0.1f);
    const float after = ball->transform().position().xy().Length();
    // A frame of 0.1 s at 7 units per second moves the ball 0.7 towards the centre, or less if it
    // was nearer than that, because it does not pass the centre.
    EXPECT_NEAR(before - after, std::min(before, 0.7f), 0.02f) << "7 units per second with 4 rings";
    // At that speed the ball covers 10.5 units, more than the full arena radius of 9, so it
    // arrives wherever it was.
    RunSeconds(1.5f); // the level is banked only 2 s after the win
    EXPECT_EQ(ball->transform().position(), (engine::Vector3{0, 0, 0})) << "stops exactly at the centre";
}

} // namespace
} // namespace Brevane::testing
