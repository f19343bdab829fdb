/*
 * Scores shop rows against the levels and balance held by DataManager and buys them one at a time.
 * Pick and Wanted share the rule in Choose and differ only in the predicate that filters the rows.
 * BuyAll asks Pick again after each purchase, since the raised level and the spent coins can
 * change the answer.
 */
#include "ShopBot.h"

#include "progress/DataManager.h"

#include <algorithm>
#include <cassert>

using Brevane::DataManager;
using Brevane::ShopDB;
using Brevane::ShopResetDB;

ShopBot ShopBot::Greedy()
{
    std::vector<const ShopDB*> rows;
    for (const ShopDB* row : DataManager::ShopRows()) {
        if (row != &DataManager::iRotationSpeed()) {
            rows.push_back(row);
        }
    }
    return ShopBot(std::move(rows));
}

ShopBot ShopBot::TapOnly()
{
    return ShopBot({&DataManager::iFingerPower(), &DataManager::iFingerSize(), &DataManager::iBlocksHealth()});
}

bool ShopBot::IsOpen(const ShopDB& row)
{
    // With daysUnlock 3 the row is locked after 2 days run (3 - 2 = 1) and open after 3; a
    // daysUnlock of 0 means no lock.
    const bool locked = row.daysUnlock > 0 && row.daysUnlock - DataManager::NbDaysRun() >= 1;
    return !locked && row.GetLevel() < row.maxLevel;
}

bool ShopBot::CanBuy(const ShopDB& row) { return IsOpen(row) && DataManager::GetCoins() >= row.GetCoins(); }

double ShopBot::Gain(const ShopDB& row)
{
    const int level = row.GetLevel();
    const double now = row.GetValueByLevel(level, false);
    const double next = row.GetValueByLevel(level + 1, false);
    if (now <= 0) {
        return next > now ? 1.0 : 0.0;
    }
    // A falling value is scored by its inverse: from 2.0 to 1.6 the gain is 2.0 / 1.6 - 1 = 0.25.
    // A next value of zero or less gives 0 and so avoids the division.
    if (next < now) {
        return next > 0 ? now / next - 1 : 0.0;
    }
    return next / now - 1;
}

const ShopDB* ShopBot::Pick() const { return Choose(&CanBuy); }

const ShopDB* ShopBot::Wanted() const { return Choose(&IsOpen); }

const ShopDB* ShopBot::Choose(bool (*affordable)(const ShopDB&)) const
{
    const ShopDB& balls = DataManager::iBallsNb();
    const bool hasBalls = std::find(_rows.begin(), _rows.end(), &balls) != _rows.end();
    // Null here makes BuyAll stop and save up for the first ball, even when other rows are
    // affordable.
    if (hasBalls && balls.GetValue() < 1) {
        return affordable(balls) ? &balls : nullptr;
    }
    const ShopDB& ballsPower = DataManager::iBallsPower();
    if (hasBalls && ballsPower.GetLevel() == 1 && affordable(ballsPower)) {
        return &ballsPower;
    }
    const double strongestHit =
        std::max(DataManager::iFingerPower().GetValue(), hasBalls ? DataManager::iBallsPower().GetValue() : 0.0f);
    const ShopDB* best = nullptr;
    double bestScore = 0;
    for (const ShopDB* row : _rows) {
        if (!affordable(*row)) {
            continue;
        }
        // The row is skipped on equality too: a hit must exceed the block's health, not just match
        // it.
        if (row == &DataManager::iBlocksHealth() && strongestHit <= row->GetValue()) {
            continue;
        }
        // A price of 0 is divided as 1. A gain of 0.5 for 100 coins scores 0.005 and beats a gain
        // of 1.0 for 400 coins, at 0.0025.
        const double score = Gain(*row) / static_cast<double>(std::max<std::uint64_t>(row->GetCoins(), 1));
        // The strict comparison keeps the earlier row on a tie and never picks a row without gain,
        // so the result can be null while a row is affordable.
        if (score > bestScore) {
            bestScore = score;
            best = row;
        }
    }
    return best;
}

int ShopBot::BuyAll() const
{
    int bought = 0;
    while (const ShopDB* row = Pick()) {
        // Read before the raise, so that the amount spent is the price CanBuy compared with the
        // balance.
        const std::uint64_t price = row->GetCoins();
        if (!row->InscreaseLevel()) {
            // CanBuy checked the level against maxLevel, so a refused raise is a broken row.
            assert(false && "a row below its max level refused a raise");
            break;
        }
        DataManager::SpendCoins(price);
        ++bought;
    }
    return bought;
}

bool ShopBot::TakeReset()
{
    for (const ShopResetDB* row : {&DataManager::irBlocksShape(), &DataManager::irAreaSize()}) {
        // The raise stands last in the condition, so a level changes only once the percentage and
        // the maximum allow it.
        if (row->cbPercentage() >= 1 && row->GetLevel() < row->maxLevel && row->InscreaseLevel()) {
            row->cbOk();
            return true;
        }
    }
    return false;
}
