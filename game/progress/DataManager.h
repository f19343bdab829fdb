#pragma once

#include "progress/ShopDB.h"
#include "progress/ShopResetDB.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Brevane {

/// The player's saved progress, kept in the engine's preference store: level, coin balance,
/// lifetime total, coins since the last block-shape change, first and last days of play, the
/// settings toggles and the version of the stored data. Static members only.
///
/// Every getter reads the store and every setter writes it at once; nothing is cached, so the
/// store is the single source of truth. Every key gets the suffix `KEY_VERSION` ("LEVEL" is
/// stored as LEVEL1). Coin amounts are stored as decimal text, dates as "YYYY-MM-DD".
///
/// A stored coin or date text that does not parse is logged by key (once per engine run for the
/// same text) and read as the default; the text itself is kept until the game writes that key
/// anew.
///
/// The class also holds the upgrade and reset rows, built on first use; they hold no level in
/// memory. Main thread only.
class DataManager {
public:
    DataManager() = delete;

    /// Version of the stored data this program writes.
    static constexpr int CURRENT_VERSION = 3;
    /// Suffix appended to every key.
    static constexpr std::string_view KEY_VERSION = "1";
    static constexpr int DEFAULT_LEVEL = 1;
    static constexpr std::uint64_t DEFAULT_COINS = 0;
    /// Highest arena-size level.
    static constexpr int MAX_AREA = 30;
    /// Earnings factor per block-shape level.
    static constexpr int MULTIPLY_COINS = 10;

    // Store access; each adds the key suffix.
    [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    /// Later reads return their defaults.
    static void DeleteKey(const std::string& key);
    [[nodiscard]] static bool HasKey(const std::string& key);
    /// An unsigned 64-bit amount stored as decimal text, like the coins; an absent or unreadable
    /// entry reads 0 (an unreadable one is logged, as a coin amount is).
    [[nodiscard]] static std::uint64_t GetAmount(const char* key);
    static void SetAmount(const char* key, std::uint64_t amount);
    /// Empties the whole preference store, keys of other modules included.
    static void DeleteAll();
    /// Asks the preference store to write its contents to persistent storage now.
    static void ForceSave();

    /// Brings stored data of any other version to `CURRENT_VERSION`, logging
    /// "UpdateVersion <old> => 3". Called once, when the game controller is created.
    static void UpdateVersion();
    /// The current level, counted from 1.
    [[nodiscard]] static int GetLevel();
    /// Stores the level plus one and returns it.
    static int NextLevel();

    /// The coin balance.
    [[nodiscard]] static std::uint64_t GetCoins();
    /// Adds to the balance, the lifetime total and the shape counter, each held at 2^64 - 1
    /// (`Utils::SaturatingAdd`); returns the new balance.
    static std::uint64_t AddCoins(std::uint64_t coins);
    /// Takes from the balance; the caller checked that it covers `coins` (asserted; without
    /// assertions an overdraft leaves 0). The total and the shape counter stay. Returns the new
    /// balance.
    static std::uint64_t SpendCoins(std::uint64_t coins);
    /// The balance reads 0 again.
    static void ResetCoins();
    /// All coins ever earned.
    [[nodiscard]] static std::uint64_t GetCoinsTotal();
    /// Held at 2^64 - 1, as every coin sum.
    static void AddCoinsTotal(std::uint64_t coins);
    /// Coins earned since the block shape last changed.
    [[nodiscard]] static std::uint64_t GetCoinsShape();
    /// Held at 2^64 - 1, as every coin sum.
    static void AddCoinsShape(std::uint64_t coins);
    static void ResetCoinsShape();

    /// Whole calendar days since the first run; the first call ever records today as that day.
    [[nodiscard]] static int NbDaysRun();
    /// True on the first check of each calendar date other than the last one checked; the very
    /// first check records the date and answers false.
    [[nodiscard]] static bool IsNewDayRun();

    [[nodiscard]] static bool GetShowParticles();
    static void ToggleShowParticles();
    [[nodiscard]] static bool GetSoundEffect();
    static void ToggleSoundEffect();
    /// Off on a fresh install.
    [[nodiscard]] static bool GetSoundMusic();
    static void ToggleSoundMusic();

    /// Progress toward the next arena level: where the shape counter lies between
    /// 2000 x (A-1)^4 x M and 2000 x A^4 x M, for the arena level A and the shape multiplier M.
    /// Not clamped.
    [[nodiscard]] static float PercentageLevel1();
    /// Progress toward the next block shape: the arena levels passed plus the arena progress
    /// (at most 1), over `MAX_AREA`.
    [[nodiscard]] static float PercentageLevel2();
    /// The arena-size reset, after its level was raised: every upgrade row reset, balance 0; the
    /// arena-reset statistic counts it.
    static void ReseLevel1();
    /// The block-shape reset, after its level was raised: arena back to 1, every upgrade row
    /// reset, balance and shape counter 0; the shape-reset statistic counts it.
    static void ReseLevel2();

    // The upgrade rows.
    [[nodiscard]] static const ShopDB& iBlocksHealth();
    [[nodiscard]] static const ShopDB& iBallsNb();
    [[nodiscard]] static const ShopDB& iBallsSpeed();
    [[nodiscard]] static const ShopDB& iBallsSpawn();
    [[nodiscard]] static const ShopDB& iBallsPower();
    [[nodiscard]] static const ShopDB& iAreaSpeed();
    [[nodiscard]] static const ShopDB& iRotationSpeed();
    [[nodiscard]] static const ShopDB& iDiamondNb();
    [[nodiscard]] static const ShopDB& iDiamondDollar();
    [[nodiscard]] static const ShopDB& iFingerSize();
    [[nodiscard]] static const ShopDB& iFingerPower();
    [[nodiscard]] static const ShopDB& iBallsRedNb();
    [[nodiscard]] static const ShopDB& iRocketNb();
    /// The thirteen upgrade rows, in the order they are built.
    [[nodiscard]] static const std::array<const ShopDB*, 13>& ShopRows();

    // The prestige-reset rows.
    [[nodiscard]] static const ShopResetDB& irAreaSize();
    [[nodiscard]] static const ShopResetDB& irBlocksShape();
};

} // namespace Brevane
