// The bot's buying follows the shop's rule: price, balance, max level and day lock.
#include "ShopBot.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progress/DataManager.h"

#include <gtest/gtest.h>

namespace {

using Brevane::DataManager;

// Runs the shop bot against an in-memory save and a headless platform whose date the tests set.
// Coins and levels are reached through static DataManager calls, so a new store goes in before
// each test and progress starts over. Tests add coins, let the bot choose or buy, then read the
// outcome back through the same rows.
class ShopBotRule : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
        // Set before the first-day call below, because the day lock counts from this date: 8
        // January is then seven days in.
        platform.SetToday({2024, 1, 1});
        // The first call records today as the first day of play.
        ASSERT_EQ(DataManager::NbDaysRun(), 0);
    }
    platform::HeadlessPlatform platform;
    // Declared after the platform it points to, so it is constructed later and destroyed first.
    engine::Engine engine{&platform};
};

TEST_F(ShopBotRule, BuysABallFirstAndSpendsExactlyThePrice)
{
    // One coin short of the first ball's price of 30; the coin added next completes it and the
    // purchase leaves zero.
    DataManager::AddCoins(29);
    EXPECT_EQ(ShopBot::Greedy().BuyAll(), 0) << "29 coins do not buy a ball, and nothing else is bought first";
    DataManager::AddCoins(1);
    EXPECT_EQ(ShopBot::Greedy().BuyAll(), 1);
    EXPECT_EQ(DataManager::iBallsNb().GetLevel(), 2);
    EXPECT_EQ(DataManager::GetCoins(), 0u);
}

TEST_F(ShopBotRule, NeverBuysADayLockedRowNorPastTheMaxLevel)
{
    const Brevane::ShopDB& rockets = DataManager::iRocketNb();
    // The price is covered up front, so only the day lock can make CanBuy refuse.
    DataManager::AddCoins(rockets.GetCoins());
    EXPECT_FALSE(ShopBot::CanBuy(rockets)) << "locked for the first seven days";
    platform.SetToday({2024, 1, 8});
    EXPECT_TRUE(ShopBot::CanBuy(rockets));
    while (rockets.GetLevel() < rockets.maxLevel) {
        ASSERT_TRUE(rockets.InscreaseLevel());
    }
    // Coins are topped up again so that the refusal comes from the level and not from the balance.
    DataManager::AddCoins(rockets.GetCoins() * 10);
    EXPECT_FALSE(ShopBot::CanBuy(rockets)) << "at its max level";
}

TEST_F(ShopBotRule, TheTapOnlyStrategyBuysNoBallsAndSkipsBlockValueWhileTapsCannotUseIt)
{
    DataManager::AddCoins(1000);
    ShopBot::TapOnly().BuyAll();
    EXPECT_EQ(DataManager::iBallsNb().GetLevel(), 1);
    EXPECT_GT(DataManager::iFingerPower().GetLevel(), 1);
    // Finger power has to stay strictly ahead: block value that catches up with it would be more
    // than a tap can use.
    EXPECT_LT(DataManager::iBlocksHealth().GetValue(), DataManager::iFingerPower().GetValue());
    EXPECT_LT(DataManager::GetCoins(), 1000u);
}

TEST_F(ShopBotRule, WantsWhatTheRuleWouldBuyWithoutLookingAtThePriceButNeverALockedOrFullRow)
{
    const ShopBot greedy = ShopBot::Greedy();
    EXPECT_EQ(greedy.Pick(), nullptr) << "no coins";
    EXPECT_EQ(greedy.Wanted(), &DataManager::iBallsNb()) << "a ball comes first, affordable or not";
    DataManager::AddCoins(DataManager::iBallsNb().GetCoins());
    greedy.BuyAll();
    // BuyAll stops when the balance no longer covers the next choice, so Wanted now names a row
    // that CanBuy refuses.
    const Brevane::ShopDB* wanted = greedy.Wanted();
    ASSERT_NE(wanted, nullptr);
    EXPECT_FALSE(ShopBot::CanBuy(*wanted)) << "the balance was spent";
    // With the price covered the rule picks the same row.
    DataManager::AddCoins(wanted->GetCoins());
    EXPECT_EQ(greedy.Pick(), wanted);
    // Rockets stay locked for a week whatever their score; a full row is never wanted.
    for (int i = 0; i < 40 && greedy.Wanted() != nullptr; ++i) {
        const Brevane::ShopDB* row = greedy.Wanted();
        EXPECT_NE(row, &DataManager::iRocketNb());
        EXPECT_LT(row->GetLevel(), row->maxLevel);
        // The level rises without coins being added, so the next Wanted call meets a changed shop.
        ASSERT_TRUE(row->InscreaseLevel());
    }
}

TEST_F(ShopBotRule, TakesTheArenaResetOnceItIsEarned)
{
    DataManager::AddCoins(1999);
    EXPECT_FALSE(ShopBot::TakeReset());
    DataManager::AddCoins(1);
    EXPECT_TRUE(ShopBot::TakeReset());
    EXPECT_EQ(DataManager::irAreaSize().GetLevel(), 2);
    EXPECT_EQ(DataManager::GetCoins(), 0u) << "the reset clears the balance";
    EXPECT_FALSE(ShopBot::TakeReset()) << "the next level needs 32000 coins since the shape changed";
}

} // namespace
