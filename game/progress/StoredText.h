#pragma once

#include "engine/Platform.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brevane {

/// The text forms in which saved progress keeps coin amounts and calendar dates.
///
/// Coins are the decimal digits of an unsigned 64-bit value, with no sign, separator or space.
/// Dates are ISO local dates, "YYYY-MM-DD": one date always gives the same text, whatever the
/// locale, and the text parses back to that date.
class StoredText {
public:
    StoredText() = delete;

    [[nodiscard]] static std::string FormatCoins(std::uint64_t coins);
    /// Empty when `text` is not a plain decimal that fits in 64 unsigned bits ("-1", "+7", "1 000").
    [[nodiscard]] static std::optional<std::uint64_t> ParseCoins(std::string_view text);

    /// `date` must be a real calendar date of the years 1 to 9999.
    [[nodiscard]] static std::string FormatDate(engine::CalendarDate date);
    /// Empty unless `text` is exactly "YYYY-MM-DD" and names a real calendar date.
    [[nodiscard]] static std::optional<engine::CalendarDate> ParseDate(std::string_view text);
    /// Whole days from `from` to `to` on the civil calendar; negative when `to` comes first.
    [[nodiscard]] static int DaysBetween(engine::CalendarDate from, engine::CalendarDate to);
};

} // namespace Brevane
