#include "FieldFixture.h"

#include "field/Ball.h"
#include "field/Block.h"
#include "progress/DataManager.h"

namespace Brevane::testing {
namespace {

using Status = Game::Status;

// A whole level, start to finish, with real physics: balls launched from the centre bounce
// inside the growing arena and break every block; the coins banked are exactly the blocks'
// health plus the diamonds' value.
TEST_F(FieldTest, AWholeLevelPlaysToTheMenuAndBanksEveryBlockAndDiamond)
{
    SetRowLevel("AREA-SIZE", 2);     // 12 + 18 places
    SetRowLevel("BALLS-NB", 4);      // 3 balls
    SetRowLevel("BALLSRED-NB", 2);   // 1 red ball
    SetRowLevel("ROCKET-NB", 2);     // 1 rocket
    SetRowLevel("BLOCKS-HEALTH", 3); // 3 coins a block
    SetRowLevel("DIAMOND-NB", 3);    // 2 diamonds
    Boot();
    engine->Frame(FRAME);
    ASSERT_EQ(game().status(), Status::Playing);
    const int blocks = game().GetNbBLocks();
    ASSERT_EQ(blocks, 30 - 2);
    const std::uint64_t expected = static_cast<std::uint64_t>(blocks) * 3 + 2 * 100;

    ASSERT_TRUE(RunUntil([&] { return game().status() == Status::Winning; }, 600, 0.05f))
        << game().GetNbBLocks() << " blocks and " << game().GetNbDiamonds() << " diamonds left";
    ASSERT_TRUE(RunUntil([&] { return game().status() == Status::Waiting; }, 3, 0.05f));
    EXPECT_EQ(DataManager::GetCoins(), expected);
    EXPECT_EQ(DataManager::GetCoinsTotal(), expected);
    EXPECT_EQ(DataManager::GetLevel(), 2);
}

// Balls never leave the arena: after a long level every ball is still inside the ring.
TEST_F(FieldTest, BallsStayInsideTheArenaRing)
{
    SetRowLevel("AREA-SIZE", 3);
    SetRowLevel("BALLS-NB", 11);     // 10 balls
    SetRowLevel("BALLS-SPEED", 101); // the fastest
    SetRowLevel("BLOCKS-HEALTH", 500);
    Boot();
    engine->Frame(FRAME);
    for (int i = 0; i < 60 * 30; ++i) {
        engine->Frame(FRAME);
        const float radius = 1.5f * game().areaLimit()->transform().localScale().x;
        for (const Ball* b : game().GetBalls()) {
            ASSERT_LE(b->transform().position().xy().Length(), radius + 0.01f) << "frame " << i;
        }
    }
}

} // namespace
} // namespace Brevane::testing
