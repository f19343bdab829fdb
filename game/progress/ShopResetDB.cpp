#include "progress/ShopResetDB.h"

#include "progress/DataManager.h"
#include "progress/RowKey.h"
#include "progress/Utils.h"

#include <algorithm>

namespace Brevane {
namespace {

float ValueAt(float start, float step, int level) { return start + step * (static_cast<float>(level) - 1.0f); }

// The last level whose value does not exceed `limit`, at most RowKey::MAX_LEVEL_CAP.
int ComputeMaxLevel(const ShopResetDB::Def& def)
{
    int level = 1;
    while (ValueAt(def.start, def.step, level + 1) <= def.limit && level < RowKey::MAX_LEVEL_CAP) {
        ++level;
    }
    return level;
}

} // namespace

ShopResetDB::ShopResetDB(const Def& def)
    : key(def.key), popupDesc(def.popupDesc), displayValue(def.displayValue), endSymbole(def.endSymbole),
      sprite(RowKey::Icon(def.key)), name(def.name), color(def.color), maxLevel(ComputeMaxLevel(def)),
      cbPercentage(def.cbPercentage), cbOk(def.cbOk), help(def.help), _field(RowKey::Field(def.key)), _start(def.start),
      _step(def.step)
{}

int ShopResetDB::GetLevel() const
{
    // A damaged or edited save may hold any level: the game builds from the top one at most,
    // and leaves what is stored as it is.
    return std::min(DataManager::GetInt(_field, DataManager::DEFAULT_LEVEL), maxLevel);
}

bool ShopResetDB::InscreaseLevel() const
{
    const int level = GetLevel();
    if (level >= maxLevel) {
        return false;
    }
    DataManager::SetInt(_field, level + 1);
    return true;
}

void ShopResetDB::Reset() const { DataManager::DeleteKey(_field); }

float ShopResetDB::GetValueByLevel(int level) const { return ValueAt(_start, _step, level); }
float ShopResetDB::GetValue() const { return GetValueByLevel(GetLevel()); }
float ShopResetDB::GetValueMin() const { return GetValueByLevel(1); }
float ShopResetDB::GetValueMax() const { return GetValueByLevel(maxLevel); }

std::string ShopResetDB::Display(float number) const { return Utils::FormatNumber(number, displayValue) + endSymbole; }
std::string ShopResetDB::GetValueDisplay() const { return Display(GetValue()); }
std::string ShopResetDB::GetValueMinDisplay() const { return Display(GetValueMin()); }
std::string ShopResetDB::GetValueMaxDisplay() const { return Display(GetValueMax()); }

} // namespace Brevane
