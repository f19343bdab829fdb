#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Brevane {

/// Numbers as the player's locale writes them, through ICU.
///
/// A format is empty or a letter and a count of decimals:
/// - "N0", "N1", "N3", ...: group separators and exactly that many decimals;
/// - "C0", "C1", ...: the locale's currency style with that many decimals;
/// - "": the shortest general form, at most seven significant digits, no group separators.
/// Midpoints round away from zero, as people round money.
///
/// The locale comes from `LC_ALL`, then `LC_NUMERIC`, then `LANG`; "C", "POSIX" and an unset
/// environment mean en-US. Formatters are built once per format and locale and kept, since
/// building one costs far more than using it. Main thread only.
class NumberFormats {
public:
    NumberFormats() = delete;

    [[nodiscard]] static std::string Format(double number, std::string_view format);
    /// The integer itself in `format`, every digit exact up to 2^64 - 1 (a double keeps 53 bits).
    [[nodiscard]] static std::string FormatInteger(std::uint64_t number, std::string_view format);
    /// The same with `suffix` (a short-notation letter) right after the digits: "$2.0K", and
    /// where the locale writes the currency sign after the number, before the sign and spaced
    /// as the sign is ("2,0 K €").
    [[nodiscard]] static std::string Format(double number, std::string_view format, std::string_view suffix);

    /// How a whole amount's power of ten is written.
    enum class Exponent {
        /// Every digit, with group separators.
        None,
        /// Three significant digits, "e" and the power of ten: "1.84e19".
        Scientific,
        /// The same with a power of ten that is a multiple of three: "18.4e18".
        Engineering,
    };
    /// `number` exactly (every one of its 20 digits at most), in the plain or the currency style.
    [[nodiscard]] static std::string FormatWhole(std::uint64_t number, bool currency, Exponent exponent);
    /// `number` rounded to a whole, in the plain or the currency style.
    [[nodiscard]] static std::string FormatWhole(double number, bool currency, Exponent exponent);
    /// Uses the locale `name` ("fr_FR", "de_DE.UTF-8") from now on; empty goes back to the
    /// environment. A name ICU has no data for is logged and replaced by en-US. The currency
    /// style checks the locale's symbol against the front end's font (`engine::Text::hasGlyph`):
    /// a symbol it cannot draw is replaced by the currency's ISO code ("JPY"), with a log line.
    static void SetLocale(const std::string& name);
};

} // namespace Brevane
