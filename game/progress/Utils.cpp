/*
 * Turns amounts into the text a player reads, and holds small conversions for colours, coins and
 * game time. Both display overloads ask the settings for the notation on each call, take a suffix
 * table from it, and leave the digits and locale to NumberFormats. An empty table is the signal
 * that the notation is not a short one. Computed amounts become coins through one clamping
 * conversion, which the shape multiplier also uses.
 */
#include "progress/Utils.h"

#include "engine/Time.h"
#include "progress/DataManager.h"
#include "progress/DisplaySettings.h"
#include "progress/NumberFormats.h"

#include <cmath>
#include <limits>
#include <span>

namespace Brevane {
namespace {

struct Scale {
    double threshold;
    const char* suffix;
};

// The short notation's suffixes, largest first. The default stops at T; the longer choice goes
// on to the largest amount, 2^64 - 1 = 18.4Qi.
constexpr std::array<Scale, 6> SCALES_TO_QI{
    {{1e18, "Qi"}, {1e15, "Qa"}, {1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}}};
// Skips the first two entries, Qi and Qa, so the view starts at T. It points into the table above,
// so reordering that table changes which suffixes the default offers.
constexpr std::span<const Scale> SCALES_TO_T{SCALES_TO_QI.begin() + 2, SCALES_TO_QI.end()};

// The suffixes of `notation` when it is one of the short ones; empty for the others.
std::span<const Scale> ScalesOf(DisplaySettings::Notation notation)
{
    switch (notation) {
    case DisplaySettings::Notation::Short:
        return SCALES_TO_T;
    case DisplaySettings::Notation::ShortToQi:
        return SCALES_TO_QI;
    default:
        return {};
    }
}
constexpr double FIRST_SCALED = 1e3;

// The notation of `DisplayNumber` when it is not the short one.
NumberFormats::Exponent ExponentOf(DisplaySettings::Notation notation)
{
    switch (notation) {
    case DisplaySettings::Notation::Scientific:
        return NumberFormats::Exponent::Scientific;
    case DisplaySettings::Notation::Engineering:
        return NumberFormats::Exponent::Engineering;
    default:
        return NumberFormats::Exponent::None;
    }
}

// Returns 0 to 15, or -1 for any other character, so callers must test the sign before combining
// digits.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string Utils::DisplayNumber(std::uint64_t number, std::string_view letter)
{
    const auto notation = DisplaySettings::GetNotation();
    const std::span<const Scale> scales = ScalesOf(notation);
    if (scales.empty() && number >= FIRST_SCALED) {
        return NumberFormats::FormatWhole(number, letter == "C", ExponentOf(notation));
    }
    const std::string letterText(letter);
    // The first match wins, so the largest-first order matters: 2,500,000 stops at M and gives
    // 2.5, never reaching K. Amounts below 1000 match nothing and fall through.
    for (const Scale& scale : scales) {
        // Exact integer comparison: every threshold is a whole number below 2^53.
        if (number >= static_cast<std::uint64_t>(scale.threshold)) {
            const float quotient = static_cast<float>(number) / static_cast<float>(scale.threshold);
            return NumberFormats::Format(quotient, letterText + "1", scale.suffix);
        }
    }
    return NumberFormats::Format(static_cast<double>(number), letterText + "0");
}

std::string Utils::DisplayNumber(double number, std::string_view letter)
{
    const auto notation = DisplaySettings::GetNotation();
    const std::span<const Scale> scales = ScalesOf(notation);
    if (scales.empty() && number >= FIRST_SCALED) {
        return NumberFormats::FormatWhole(number, letter == "C", ExponentOf(notation));
    }
    const std::string letterText(letter);
    for (const Scale& scale : scales) {
        if (number >= scale.threshold) {
            return NumberFormats::Format(number / scale.threshold, letterText + "1", scale.suffix);
        }
    }
    // Reached by values below 1000 in every notation, including negatives, and by NaN, which fails
    // each comparison above.
    return NumberFormats::Format(number, letterText + "0");
}

std::string Utils::FormatNumber(double number, std::string_view format)
{
    return NumberFormats::Format(number, format);
}

std::string Utils::FormatInteger(std::uint64_t number, std::string_view format)
{
    return NumberFormats::FormatInteger(number, format);
}

void Utils::SetLocale(const std::string& name) { NumberFormats::SetLocale(name); }

engine::Color Utils::StringToColor(std::string_view text)
{
    const engine::Color unreadable{0, 0, 0, 0};
    // The length test comes first, so every index up to 6 used below is in range.
    if (text.size() != 7 || text[0] != '#') {
        return unreadable;
    }
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) {
            return unreadable;
        }
        // Two digits make 0 to 255, scaled to 0..1: "1a" is 1 * 16 + 10 = 26, about 0.102.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], 1};
}

std::uint64_t Utils::GetBlocksShapeMultiply()
{
    // The rows never ask for the multiplier while they are being built, so the block-shape row
    // always exists here.
    const float shape = DataManager::irBlocksShape().GetValue();
    return ToCoins(std::pow(static_cast<float>(DataManager::MULTIPLY_COINS), shape - 1.0f));
}

std::uint64_t Utils::ToCoins(double amount)
{
    // 2^64, exactly representable.
    constexpr double LIMIT = 18446744073709551616.0;
    // Written as a negated test so that NaN, for which every comparison is false, also gives 0.
    if (!(amount > 0)) {
        return 0;
    }
    // Converting a double of 2^64 or more to 64 bits is undefined, so this must precede the cast.
    if (amount >= LIMIT) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return static_cast<std::uint64_t>(amount);
}

void Utils::SlowMotion(float speed)
{
    engine::Time::SetTimeScale(speed);
    // Reads back the scale set just above, so the order matters; a speed of 0.5 halves the default
    // step.
    engine::Time::SetFixedDeltaTime(engine::Time::timeScale() * engine::Time::DEFAULT_FIXED_DELTA);
}

} // namespace Brevane
