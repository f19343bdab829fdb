/*
 * Keeps the player's progress in PlayerPrefs and builds the shop catalogue on top of it. Each key
 * gets a version suffix on its way to the store, coin amounts and dates travel as text, and an
 * entry that cannot be parsed is logged and replaced by a default in the answer. Earned coins feed
 * three counters: the balance, the lifetime total and the shape counter that drives the two
 * progress sliders. The prestige resets then clear the upgrade rows and the balance, and the
 * bigger one also clears the arena size and the shape counter.
 */
#include "progress/DataManager.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/PlayerPrefs.h"
#include "progress/Statistics.h"
#include "progress/StoredText.h"
#include "progress/Utils.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <variant>

namespace Brevane {
namespace {

// These are bare names. The accessors add the suffix themselves, so a name that already carries it
// would end up with the suffix twice and miss its entry.
constexpr const char* KEY_STORED_VERSION = "VERSION";
constexpr const char* KEY_LEVEL = "LEVEL";
constexpr const char* KEY_COINS = "COINS";
constexpr const char* KEY_COINS_TOTAL = "COINSTOTAL";
constexpr const char* KEY_COINS_SHAPE = "COINSSHAPE";
constexpr const char* KEY_DAY_START = "DAYSTART";
constexpr const char* KEY_DAY_LAST = "DAYLAST";
// The string as spelled is the key in the store. Changing a letter would make the saved choice
// unreachable, and the setting would read as its default again.
constexpr const char* KEY_PARTICLES = "PARTILCES";
constexpr const char* KEY_SOUND_EFFECT = "SOUNDEFFECT";
constexpr const char* KEY_SOUND_MUSIC = "SOUNDMUSIC";

// Coins since the last shape change that take the arena from level A to A + 1, per A^4 and per
// unit of the shape multiplier.
constexpr std::uint64_t AREA_COINS_FACTOR = 2000;

// The suffix is separate from CURRENT_VERSION. Changing it hides all entries written under the
// former suffix, the stored version included, so UpdateVersion would find nothing to carry over.
std::string StoredKey(std::string_view key) { return std::string(key) + std::string(DataManager::KEY_VERSION); }

// The unreadable entries logged during this engine's run, by stored key: the text found, or
// empty for an entry that is not a text. The same entry is logged once; a key leaves the memo
// when it reads fine again or is written.
class UnreadableEntries final : public engine::EngineSystem {
public:
    std::map<std::string, std::optional<std::string>, std::less<>> logged;
};

// The result may be null, with no engine running for one, so callers test it. Forgetting a key
// then has nothing to do.
UnreadableEntries* FindUnreadableEntries()
{
    return engine::Engine::HasCurrent() ? engine::Engine::Current().FindSystem<UnreadableEntries>() : nullptr;
}

void ForgetUnreadable(const std::string& storedKey)
{
    if (UnreadableEntries* unreadable = FindUnreadableEntries()) {
        unreadable->logged.erase(storedKey);
    }
}

// Logs the key and what it should hold, never the stored text itself. `text` is null for an
// entry that is not a text.
void ReportUnreadable(const std::string& storedKey, const std::string* text, const std::string& expected,
                      const std::string& replacement)
{
    if (engine::Engine::HasCurrent()) {
        auto& logged = engine::Engine::Current().System<UnreadableEntries>().logged;
        std::optional<std::string> found = text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
        const auto known = logged.find(storedKey);
        // Two entries that are not texts compare equal here, as both are nullopt, while an empty
        // text differs from them. A damaged text that changes into another damaged text is logged
        // again. With no engine there is no memo, and each read logs.
        if (known != logged.end() && known->second == found) {
            return;
        }
        logged.insert_or_assign(storedKey, std::move(found));
    }
    engine::Debug::LogError("[DataManager] stored " + storedKey + " is not " + expected + "; reading " + replacement +
                            " and keeping the stored text until the game writes it again");
}

// The text of a stored entry; null when the entry is absent or is not a text.
const std::string* TextOf(const engine::PrefsValue* stored)
{
    return stored != nullptr ? std::get_if<std::string>(stored) : nullptr;
}

// Reads a coin amount without changing the store: an absent or unreadable entry gives
// DEFAULT_COINS, and the damaged text stays until the next write. Only a text counts, so a number
// stored as an int is reported as unreadable even if its value would fit.
std::uint64_t ReadCoins(const char* key)
{
    const std::string storedKey = StoredKey(key);
    const engine::PrefsValue* stored = engine::PlayerPrefs::store().Get(storedKey);
    const std::string* text = TextOf(stored);
    if (stored == nullptr) {
        ForgetUnreadable(storedKey);
        return DataManager::DEFAULT_COINS;
    }
    if (text != nullptr) {
        if (const std::optional<std::uint64_t> coins = StoredText::ParseCoins(*text)) {
            ForgetUnreadable(storedKey);
            return *coins;
        }
    }
    ReportUnreadable(storedKey, text, "a coin amount", StoredText::FormatCoins(DataManager::DEFAULT_COINS));
    return DataManager::DEFAULT_COINS;
}

// Going through SetString adds the suffix and clears the key from the memo, so the key passed in
// must be the bare one.
void WriteCoins(const char* key, std::uint64_t coins) { DataManager::SetString(key, StoredText::FormatCoins(coins)); }

// A stored calendar date; an empty text counts as absent.
struct StoredDate {
    enum class State { Absent, Unreadable, Valid };
    // The default makes an empty initialiser mean Absent. The date carries meaning only in the
    // Valid state, so callers look at the state first.
    State state = State::Absent;
    engine::CalendarDate date;
};

// An unreadable date is logged unless `report` is off (the caller logs what it does instead).
StoredDate ReadDate(const char* key, bool report = true)
{
    const std::string storedKey = StoredKey(key);
    const engine::PrefsValue* stored = engine::PlayerPrefs::store().Get(storedKey);
    const std::string* text = TextOf(stored);
    if (stored == nullptr || (text != nullptr && text->empty())) {
        ForgetUnreadable(storedKey);
        return {};
    }
    if (text != nullptr) {
        if (const std::optional<engine::CalendarDate> date = StoredText::ParseDate(*text)) {
            ForgetUnreadable(storedKey);
            return {StoredDate::State::Valid, *date};
        }
    }
    // With reporting off the memo is left untouched too, since the caller is expected to replace
    // the entry, and that write clears it.
    if (report) {
        ReportUnreadable(storedKey, text, "a date (YYYY-MM-DD)", "no date");
    }
    return {StoredDate::State::Unreadable, {}};
}

// Unlike the memo functions, this asks for the current engine without testing for one, so
// NbDaysRun and IsNewDayRun need a running engine.
engine::CalendarDate Today() { return engine::Engine::Current().platform().Today(); }

// Exactly 1 means on. Any other stored number, such as 2, reads as off, and the next toggle then
// writes 1.
bool GetFlag(const char* key, int defaultValue) { return DataManager::GetInt(key, defaultValue) == 1; }
void ToggleFlag(const char* key, bool current) { DataManager::SetInt(key, current ? 0 : 1); }

// The catalogue, in the order its rows are built.
struct Catalogue {
    using Mode = ShopDB::Mode;

    // The initialisers name their fields, and C++ requires them in the order ShopDB's parameter
    // type declares them. A field left out takes that type's default.
    ShopDB blocksHealth{{.key = "blocks-health",
                         .name = "Value of blocks",
                         .multiply = true,
                         .coins = 10,
                         .start = 1,
                         .step = 1,
                         .limit = 500,
                         .resetLevelArea = true,
                         .displayValue = "C"}};
    ShopDB ballsNb{{.key = "balls-nb",
                    .name = "Number of balls",
                    .coins = 30,
                    .start = 0,
                    .step = 1,
                    .limit = 100,
                    .resetLevelArea = true}};
    ShopDB ballsSpeed{{.key = "balls-speed",
                       .name = "Speed of balls",
                       .coins = 50,
                       .start = 500,
                       .step = 25,
                       .limit = 3000,
                       .resetLevelArea = true,
                       .endSymbole = "m/s"}};
    // The one row whose limit lies below its start, and the one in Exp mode: the interval shrinks
    // from 2 towards 0.03, with a step below 1. The other rows climb towards their limits.
    ShopDB ballsSpawn{{.key = "balls-spawn",
                       .name = "Spawn interval of balls",
                       .coins = 30,
                       .start = 2,
                       .step = 0.95f,
                       .limit = 0.03f,
                       .mode = Mode::Exp,
                       .resetLevelArea = true,
                       .endSymbole = "s",
                       .displayValue = "N3"}};
    ShopDB ballsPower{{.key = "balls-power",
                       .name = "Power of balls",
                       .multiply = true,
                       .coins = 15,
                       .start = 1,
                       .step = 1,
                       .limit = 500,
                       .resetLevelArea = true}};
    ShopDB areaSpeed{{.key = "area-speed",
                      .name = "Speed of area",
                      .coins = 5,
                      .start = 10,
                      .step = 0.25f,
                      .limit = 100,
                      .resetLevelArea = true}};
    // Item::SetPosition takes this row's value as its speed, and UpdateRotation multiplies it by
    // the frame time, so at the starting value of 1 a ring needs 360 seconds for a full turn.
    ShopDB rotationSpeed{{.key = "rotation-speed",
                          .name = "Speed of rotation",
                          .coins = 20,
                          .start = 1,
                          .step = 0.5f,
                          .limit = 50,
                          .resetLevelArea = true,
                          .endSymbole = "deg/s"}};
    ShopDB diamondNb{
        {.key = "diamond-nb", .name = "Number of diamonds", .coins = 750, .start = 0, .step = 1, .limit = 150}};
    ShopDB diamondDollar{{.key = "diamond-dollar",
                          .name = "Value of diamonds",
                          .multiply = true,
                          .coins = 1000,
                          .start = 100,
                          .step = 100,
                          .limit = 20000,
                          .displayValue = "C"}};
    ShopDB fingerSize{{.key = "finger-size",
                       .name = "Size of fingers",
                       .coins = 50,
                       .start = 1,
                       .step = 0.25f,
                       .limit = 50,
                       .resetLevelArea = true,
                       .endSymbole = "x"}};
    ShopDB fingerPower{{.key = "finger-power",
                        .name = "Power of fingers",
                        .multiply = true,
                        .coins = 20,
                        .start = 1,
                        .step = 1,
                        .limit = 200,
                        .resetLevelArea = true}};
    ShopDB ballsRedNb{{.key = "ballsred-nb",
                       .name = "Number of red balls",
                       .coins = 100000,
                       .start = 0,
                       .step = 1,
                       .limit = 10,
                       .daysUnlock = 3}};
    ShopDB rocketNb{{.key = "rocket-nb",
                     .name = "Number of rockets",
                     .coins = 1000000,
                     .start = 0,
                     .step = 1,
                     .limit = 3,
                     .daysUnlock = 7}};

    // The callbacks reach the catalogue through Rows() themselves, so they may run only after it
    // is built. Calling one during construction would re-enter the initialisation of the static,
    // which is undefined behaviour.
    ShopResetDB areaSize{{.key = "area-size",
                          .name = "Size of area",
                          .start = 1,
                          .step = 1,
                          .limit = DataManager::MAX_AREA,
                          .color = Utils::StringToColor("#ffab26"),
                          .cbPercentage = &DataManager::PercentageLevel1,
                          .cbOk = &DataManager::ReseLevel1,
                          .popupDesc = "You are going to increase area.\n"
                                       "This will reset your items and current coins.",
                          .help = "Earn more coins with bigger area size.\n"
                                  "To increase size, earn coins to complete bottom slider.",
                          .endSymbole = "x"}};
    ShopResetDB blocksShape{{.key = "blocks-shape",
                             .name = "Shape of blocks (x" + std::to_string(DataManager::MULTIPLY_COINS) + " $)",
                             .start = 1,
                             .step = 1,
                             .limit = 6,
                             .color = Utils::StringToColor("#f64743"),
                             .cbPercentage = &DataManager::PercentageLevel2,
                             .cbOk = &DataManager::ReseLevel2,
                             .popupDesc = "You are going to multiply the game's money by 10.\n"
                                          "This will reset your items, the arena and your current coins.",
                             .help = "Multiply by x10, x100, x1000,... all coins that you earn.\n"
                                     "To change shape, increase the arena's size to x" +
                                     std::to_string(DataManager::MAX_AREA) + " and complete it.",
                             .endSymbole = "x"}};

    // These are the addresses of this object's own members, so a copied catalogue would still
    // point into the first one. The two prestige rows are left out. A new upgrade row has to be
    // added here, in ResetItemsAndCoins and in the array size that ShopRows declares.
    std::array<const ShopDB*, 13> rows{&blocksHealth, &ballsNb,       &ballsSpeed, &ballsSpawn,    &ballsPower,
                                       &areaSpeed,    &rotationSpeed, &diamondNb,  &diamondDollar, &fingerSize,
                                       &fingerPower,  &ballsRedNb,    &rocketNb};
};

// Built on first use, so that the icons registered by then are found.
const Catalogue& Rows()
{
    // A function-local static is built once, even with several threads asking, and lives until the
    // program ends, so the references the accessors hand out stay valid all that time.
    static const Catalogue catalogue;
    return catalogue;
}

} // namespace

int DataManager::GetInt(const std::string& key, int defaultValue)
{
    return engine::PlayerPrefs::GetInt(StoredKey(key), defaultValue);
}

void DataManager::SetInt(const std::string& key, int value)
{
    const std::string storedKey = StoredKey(key);
    engine::PlayerPrefs::SetInt(storedKey, value);
    // Forgetting after the write means that the entry is logged afresh if it is ever found damaged
    // again. The other setters and DeleteKey do the same.
    ForgetUnreadable(storedKey);
}

float DataManager::GetFloat(const std::string& key, float defaultValue)
{
    return engine::PlayerPrefs::GetFloat(StoredKey(key), defaultValue);
}

void DataManager::SetFloat(const std::string& key, float value)
{
    const std::string storedKey = StoredKey(key);
    engine::PlayerPrefs::SetFloat(storedKey, value);
    ForgetUnreadable(storedKey);
}

std::string DataManager::GetString(const std::string& key, const std::string& defaultValue)
{
    return engine::PlayerPrefs::GetString(StoredKey(key), defaultValue);
}

void DataManager::SetString(const std::string& key, const std::string& value)
{
    const std::string storedKey = StoredKey(key);
    engine::PlayerPrefs::SetString(storedKey, value);
    ForgetUnreadable(storedKey);
}

void DataManager::DeleteKey(const std::string& key)
{
    const std::string storedKey = StoredKey(key);
    engine::PlayerPrefs::DeleteKey(storedKey);
    ForgetUnreadable(storedKey);
}

bool DataManager::HasKey(const std::string& key) { return engine::PlayerPrefs::HasKey(StoredKey(key)); }

// Shares the coin format and its failure rules, so an absent amount reads as DEFAULT_COINS and a
// damaged one is also logged.
std::uint64_t DataManager::GetAmount(const char* key) { return ReadCoins(key); }

void DataManager::SetAmount(const char* key, std::uint64_t amount) { WriteCoins(key, amount); }

void DataManager::DeleteAll()
{
    engine::PlayerPrefs::DeleteAll();
    if (UnreadableEntries* unreadable = FindUnreadableEntries()) {
        // The entries are gone, so nothing remembered about them holds any more.
        unreadable->logged.clear();
    }
}

void DataManager::ForceSave() { engine::PlayerPrefs::Save(); }

void DataManager::UpdateVersion()
{
    // A store without a version reads as 0. The test is for a difference, not for an older number,
    // so data from a higher version takes this path as well.
    const int version = GetInt(KEY_STORED_VERSION, 0);
    if (version != CURRENT_VERSION) {
        engine::Debug::Log("UpdateVersion " + std::to_string(version) + " => " + std::to_string(CURRENT_VERSION));
        // Older data kept the lifetime total and the shape counter apart; both take the counter.
        const std::uint64_t shape = GetCoinsShape();
        AddCoinsShape(shape);
        AddCoinsTotal(shape);
    }
    // Storing the version is what keeps the additions above from running again at the next call.
    SetInt(KEY_STORED_VERSION, CURRENT_VERSION);
}

int DataManager::GetLevel() { return GetInt(KEY_LEVEL, DEFAULT_LEVEL); }

int DataManager::NextLevel()
{
    const int level = GetLevel();
    // A level from a damaged save may sit at the top of the int range.
    const int next = level < INT_MAX ? level + 1 : level;
    SetInt(KEY_LEVEL, next);
    return next;
}

std::uint64_t DataManager::GetCoins() { return ReadCoins(KEY_COINS); }

// Earning raises all three counters, each stopping at the top of its range instead of wrapping.
// Spending lowers the balance alone, so purchases never set back the lifetime total or the
// progress towards a bigger arena.
std::uint64_t DataManager::AddCoins(std::uint64_t coins)
{
    const std::uint64_t balance = Utils::SaturatingAdd(GetCoins(), coins);
    WriteCoins(KEY_COINS, balance);
    AddCoinsTotal(coins);
    AddCoinsShape(coins);
    return balance;
}

std::uint64_t DataManager::SpendCoins(std::uint64_t coins)
{
    const std::uint64_t balance = GetCoins();
    assert(coins <= balance && "spending more than the balance");
    // Without assertions an overdraft empties the balance rather than wrapping to a fortune.
    const std::uint64_t left = coins <= balance ? balance - coins : 0;
    WriteCoins(KEY_COINS, left);
    return left;
}

// Deleting the entry rather than writing a number makes the next read return DEFAULT_COINS, so the
// starting balance is defined in one place.
void DataManager::ResetCoins() { DeleteKey(KEY_COINS); }

std::uint64_t DataManager::GetCoinsTotal() { return ReadCoins(KEY_COINS_TOTAL); }

void DataManager::AddCoinsTotal(std::uint64_t coins)
{
    WriteCoins(KEY_COINS_TOTAL, Utils::SaturatingAdd(GetCoinsTotal(), coins));
}

std::uint64_t DataManager::GetCoinsShape() { return ReadCoins(KEY_COINS_SHAPE); }

void DataManager::AddCoinsShape(std::uint64_t coins)
{
    WriteCoins(KEY_COINS_SHAPE, Utils::SaturatingAdd(GetCoinsShape(), coins));
}

void DataManager::ResetCoinsShape() { DeleteKey(KEY_COINS_SHAPE); }

// Asking has a side effect: the first call stores today as the first day and answers 0. Later
// calls count from that stored date and write nothing while it stays readable.
int DataManager::NbDaysRun()
{
    const engine::CalendarDate today = Today();
    const StoredDate start = ReadDate(KEY_DAY_START, false);
    switch (start.state) {
    case StoredDate::State::Absent:
        SetString(KEY_DAY_START, StoredText::FormatDate(today));
        return 0;
    case StoredDate::State::Unreadable:
        // Kept, it would count as the first day for good and lock the day-locked rows forever:
        // the days count from today instead.
        engine::Debug::LogError("[DataManager] stored " + StoredKey(KEY_DAY_START) +
                                " is not a date (YYYY-MM-DD); the first day is today from now on");
        SetString(KEY_DAY_START, StoredText::FormatDate(today));
        return 0;
    case StoredDate::State::Valid:
        return StoredText::DaysBetween(start.date, today);
    }
    // Not reached for the three states handled above. It gives the function a result on every
    // path.
    return 0;
}

// The answer is used up by asking: the call that returns true also stores today, so a second call
// on the same day returns false. The very first run and an unreadable last date return false too,
// as no earlier day is known. Any different date counts as new, even an earlier one after the
// clock was set back.
bool DataManager::IsNewDayRun()
{
    const std::string today = StoredText::FormatDate(Today());
    const StoredDate last = ReadDate(KEY_DAY_LAST);
    const bool known = last.state == StoredDate::State::Valid;
    if (known && StoredText::FormatDate(last.date) == today) {
        return false;
    }
    SetString(KEY_DAY_LAST, today);
    return known;
}

bool DataManager::GetShowParticles() { return GetFlag(KEY_PARTICLES, 1); }
void DataManager::ToggleShowParticles() { ToggleFlag(KEY_PARTICLES, GetShowParticles()); }
bool DataManager::GetSoundEffect() { return GetFlag(KEY_SOUND_EFFECT, 1); }
void DataManager::ToggleSoundEffect() { ToggleFlag(KEY_SOUND_EFFECT, GetSoundEffect()); }
// Music is off until the player turns it on, while particles and sound effects start on.
bool DataManager::GetSoundMusic() { return GetFlag(KEY_SOUND_MUSIC, 0); }
void DataManager::ToggleSoundMusic() { ToggleFlag(KEY_SOUND_MUSIC, GetSoundMusic()); }

// Gives the share of the current arena level's coin range already earned. At level 2 with a shape
// multiplier of 1, the range runs from 1 × 2000 = 2000 to 16 × 2000 = 32000, so a counter of 17000
// gives 15000 / 30000 = 0.5. The result is not clamped: it passes 1 once more than the range has
// been earned.
float DataManager::PercentageLevel1()
{
    const std::uint64_t perStep = AREA_COINS_FACTOR * Utils::GetBlocksShapeMultiply();
    const auto area = static_cast<float>(irAreaSize().GetLevel());
    const std::uint64_t low = Utils::ToCoins(std::pow(area - 1.0f, 4.0f)) * perStep;
    const std::uint64_t high = Utils::ToCoins(std::pow(area, 4.0f)) * perStep;
    const auto shape = static_cast<double>(GetCoinsShape());
    // The subtraction is done in double because the counter may lie below the range's start, where
    // unsigned arithmetic would wrap to a huge value. The result is then negative.
    return static_cast<float>((shape - static_cast<double>(low)) /
                              (static_cast<double>(high) - static_cast<double>(low)));
}

float DataManager::PercentageLevel2()
{
    // Each arena size already passed counts as one whole part. At size 3 and halfway through its
    // slider, the sum is 2 + 0.5 = 2.5 parts out of MAX_AREA.
    const float arenaPassed = irAreaSize().GetValue() - 1.0f;
    // The cap stops coins earned beyond the current size from counting as more than one part. The
    // next size has to be taken first.
    return (arenaPassed + std::min(1.0f, PercentageLevel1())) / static_cast<float>(MAX_AREA);
}

namespace {

// What both prestige resets take back: every upgrade row and the balance.
void ResetItemsAndCoins()
{
    // These are the same rows as in Catalogue::rows, listed by hand, so a row missing here would
    // keep its level through a prestige. The arena size and the shape are not among them, as the
    // callers treat those differently.
    for (const ShopDB* row : {&DataManager::iBallsNb(), &DataManager::iDiamondNb(), &DataManager::iBallsPower(),
                              &DataManager::iBallsRedNb(), &DataManager::iBallsSpawn(), &DataManager::iBallsSpeed(),
                              &DataManager::iFingerSize(), &DataManager::iFingerPower(), &DataManager::iBlocksHealth(),
                              &DataManager::iDiamondDollar(), &DataManager::iRotationSpeed(), &DataManager::iRocketNb(),
                              &DataManager::iAreaSpeed()}) {
        row->Reset();
    }
    DataManager::ResetCoins();
}

} // namespace

// The shape counter is deliberately not reset here: the range of each arena level starts where the
// one before ended, so PercentageLevel1 needs the running count. With a multiplier of 1, level 2
// begins at the 2000 coins that complete level 1.
void DataManager::ReseLevel1()
{
    ResetItemsAndCoins();
    Statistics::Add(Statistics::Counter::ArenaResets);
    Statistics::ForgetFastestLevel();
}

void DataManager::ReseLevel2()
{
    irAreaSize().Reset();
    ResetItemsAndCoins();
    // Has to go together with the arena size. At level 1 the range starts at 0 again, so a counter
    // left from the large arena would show the first slider as complete at once.
    ResetCoinsShape();
    Statistics::Add(Statistics::Counter::ShapeResets);
    Statistics::ForgetFastestLevel();
}

// Whichever of these accessors is called first builds the whole catalogue, and all of them return
// parts of that same object.
const ShopDB& DataManager::iBlocksHealth() { return Rows().blocksHealth; }
const ShopDB& DataManager::iBallsNb() { return Rows().ballsNb; }
const ShopDB& DataManager::iBallsSpeed() { return Rows().ballsSpeed; }
const ShopDB& DataManager::iBallsSpawn() { return Rows().ballsSpawn; }
const ShopDB& DataManager::iBallsPower() { return Rows().ballsPower; }
const ShopDB& DataManager::iAreaSpeed() { return Rows().areaSpeed; }
const ShopDB& DataManager::iRotationSpeed() { return Rows().rotationSpeed; }
const ShopDB& DataManager::iDiamondNb() { return Rows().diamondNb; }
const ShopDB& DataManager::iDiamondDollar() { return Rows().diamondDollar; }
const ShopDB& DataManager::iFingerSize() { return Rows().fingerSize; }
const ShopDB& DataManager::iFingerPower() { return Rows().fingerPower; }
const ShopDB& DataManager::iBallsRedNb() { return Rows().ballsRedNb; }
const ShopDB& DataManager::iRocketNb() { return Rows().rocketNb; }
const std::array<const ShopDB*, 13>& DataManager::ShopRows() { return Rows().rows; }
const ShopResetDB& DataManager::irAreaSize() { return Rows().areaSize; }
const ShopResetDB& DataManager::irBlocksShape() { return Rows().blocksShape; }

} // namespace Brevane
