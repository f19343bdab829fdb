#include "progress/ShopDB.h"

#include "progress/DataManager.h"
#include "progress/RowKey.h"
#include "progress/Utils.h"

#include <algorithm>
#include <cmath>

namespace Brevane {
namespace {

// The value at `level` before the shape multiplier. In float, so that a level from a damaged
// save cannot overflow an int.
float ValueAt(ShopDB::Mode mode, float start, float step, int level)
{
    const float steps = static_cast<float>(level) - 1.0f;
    return mode == ShopDB::Mode::Exp ? start * std::pow(step, steps) : start + step * steps;
}

// The last level whose value lies within `limit` (a lower bound when the values fall), at most
// RowKey::MAX_LEVEL_CAP.
int ComputeMaxLevel(const ShopDB::Def& def)
{
    const auto value = [&def](int level) { return ValueAt(def.mode, def.start, def.step, level); };
    int level = 1;
    if (value(1) > value(2)) {
        while (value(level + 1) >= def.limit && level < RowKey::MAX_LEVEL_CAP) {
            ++level;
        }
    } else {
        while (value(level + 1) <= def.limit && level < RowKey::MAX_LEVEL_CAP) {
            ++level;
        }
    }
    return level;
}

} // namespace

ShopDB::ShopDB(const Def& def)
    : key(def.key), mode(def.mode), displayValue(def.displayValue), endSymbole(def.endSymbole),
      sprite(RowKey::Icon(def.key)), name(def.name), maxLevel(ComputeMaxLevel(def)), multiply(def.multiply),
      coins(def.coins), daysUnlock(def.daysUnlock), resetLevelArea(def.resetLevelArea), _field(RowKey::Field(def.key)),
      _start(def.start), _step(def.step)
{}

int ShopDB::GetLevel() const
{
    // A damaged or edited save may hold any level: the game builds from the top one at most,
    // and leaves what is stored as it is.
    return std::min(DataManager::GetInt(_field, DataManager::DEFAULT_LEVEL), maxLevel);
}

bool ShopDB::InscreaseLevel() const
{
    const int level = GetLevel();
    if (level >= maxLevel) {
        return false;
    }
    DataManager::SetInt(_field, level + 1);
    return true;
}

void ShopDB::Reset() const
{
    if (resetLevelArea) {
        DataManager::SetInt(_field, DataManager::irAreaSize().GetLevel());
    } else {
        DataManager::DeleteKey(_field);
    }
}

float ShopDB::GetValueByLevel(int level, bool canMultiply) const
{
    const float value = ValueAt(mode, _start, _step, level);
    if (canMultiply && multiply) {
        return value * static_cast<float>(Utils::GetBlocksShapeMultiply());
    }
    return value;
}

float ShopDB::GetValue() const { return GetValueByLevel(GetLevel(), true); }
float ShopDB::GetValueMin() const { return GetValueByLevel(1, true); }
float ShopDB::GetValueMax() const { return GetValueByLevel(maxLevel, true); }

std::uint64_t ShopDB::GetCoins() const { return GetCoinsByLevel(GetLevel()); }

std::uint64_t ShopDB::GetCoinsByLevel(int level) const
{
    // Unsigned throughout, so that any stored level wraps instead of overflowing.
    const auto l = static_cast<std::uint64_t>(level);
    return coins * l * l * Utils::GetBlocksShapeMultiply();
}

std::string ShopDB::Display(float number) const
{
    if (multiply) {
        return Utils::DisplayNumber(static_cast<double>(number), displayValue == "C" ? "C" : "N") + endSymbole;
    }
    return Utils::FormatNumber(number, displayValue) + endSymbole;
}

std::string ShopDB::GetValueDisplay() const { return Display(GetValue()); }
std::string ShopDB::GetValueMinDisplay() const { return Display(GetValueMin()); }
std::string ShopDB::GetValueMaxDisplay() const { return Display(GetValueMax()); }

} // namespace Brevane
