#pragma once

#include "engine/Color.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Brevane {

/// Static helpers of the whole game: short number notation, colour texts, the effects palette,
/// the block-shape multiplier and the game-time switch.
class Utils {
public:
    Utils() = delete;

    /// The palette explosions pick from, as "#rrggbb" texts.
    static constexpr std::array<std::string_view, 7> colors{"#1abc9c", "#f1c40f", "#2ecc71", "#e67e22",
                                                            "#3498db", "#e74c3c", "#9b59b6"};

    /// A coin amount in the player's notation (`DisplaySettings`). Below 1000 the whole number.
    /// From there, in the short notation (the default), the quotient by 1000, 10^6, 10^9 or 10^12
    /// with one decimal and the suffix K, M, B or T ("1.5K", "1,000.0K" for 999999, "1,000.0T"
    /// for 10^15); in the longer short notation also by 10^15 or 10^18 with Qa or Qi ("18.4Qi"
    /// for 2^64 - 1); in the others as `NumberFormats::FormatWhole` writes it.
    /// `letter` is "N" (plain) or "C" (the locale's currency style).
    [[nodiscard]] static std::string DisplayNumber(std::uint64_t number, std::string_view letter);
    /// The same notations for a value, compared and divided in double precision.
    [[nodiscard]] static std::string DisplayNumber(double number, std::string_view letter);
    /// `number` in the numeric format `format` ("N3", "C0", or "" for the general form) of the
    /// current locale.
    [[nodiscard]] static std::string FormatNumber(double number, std::string_view format);
    /// A coin amount in full in `format`, exact to the last digit.
    [[nodiscard]] static std::string FormatInteger(std::uint64_t number, std::string_view format);
    /// Formats in the locale `name` ("fr_FR") from now on; empty goes back to the environment's.
    static void SetLocale(const std::string& name);

    /// "#" and six hexadecimal digits (either case) as an opaque colour; anything else gives all
    /// four components 0.
    [[nodiscard]] static engine::Color StringToColor(std::string_view text);

    /// The shape multiplier: `DataManager::MULTIPLY_COINS` to the power (block-shape value - 1),
    /// so 1, 10, ..., 100000 at shape levels 1 to 6.
    [[nodiscard]] static std::uint64_t GetBlocksShapeMultiply();
    /// `a + b` for coin amounts, held at the largest amount (2^64 - 1) instead of wrapping to a
    /// small one: every place that adds to a balance or a total goes through here.
    [[nodiscard]] static constexpr std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b)
    {
        std::uint64_t sum = 0;
        return __builtin_add_overflow(a, b, &sum) ? UINT64_MAX : sum;
    }
    /// `amount * factor`, held at the largest amount in the same way.
    [[nodiscard]] static constexpr std::uint64_t SaturatingMultiply(std::uint64_t amount, std::uint64_t factor)
    {
        std::uint64_t product = 0;
        return __builtin_mul_overflow(amount, factor, &product) ? UINT64_MAX : product;
    }
    /// A coin amount from a computed value: truncated toward zero; negative or NaN gives 0 and
    /// anything past the 64-bit range the largest amount.
    [[nodiscard]] static std::uint64_t ToCoins(double amount);

    /// Sets the rate of game time (0 stops it, 1 is normal) and a physics step of `speed` times
    /// 0.02 s, so that physics keeps its steps per game second.
    static void SlowMotion(float speed);
};

} // namespace Brevane
