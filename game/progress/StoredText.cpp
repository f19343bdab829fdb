/*
 * Turns coin amounts and calendar dates into text and back. Both parsers accept a text only as a
 * whole and return empty otherwise, so a damaged value never comes back half read. Dates pass
 * through the civil types of `std::chrono`, which decide what a real date is and count the days
 * between two of them.
 */
#include "progress/StoredText.h"

#include <cassert>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace Brevane {
namespace {

std::chrono::year_month_day ToCivil(engine::CalendarDate date)
{
    return {std::chrono::year{date.year}, std::chrono::month{static_cast<unsigned>(date.month)},
            std::chrono::day{static_cast<unsigned>(date.day)}};
}

// The digits of text[first, first + count) as a number; false when one is not a digit.
bool ReadDigits(std::string_view text, std::size_t first, std::size_t count, int& value)
{
    // Builds the number from the left: "2024" gives 2, 20, 202, 2024. Indexes are not checked, so
    // the caller must know that the range lies inside `text`.
    value = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::string StoredText::FormatCoins(std::uint64_t coins) { return std::to_string(coins); }

std::optional<std::uint64_t> StoredText::ParseCoins(std::string_view text)
{
    // from_chars takes no sign, no space and no base prefix for an unsigned type, and reports
    // values out of range.
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // `ptr` stops at the first character that is not a digit, so "12a" reads 12 but is refused
    // here.
    if (text.empty() || error != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::string StoredText::FormatDate(engine::CalendarDate date)
{
    // Checked only in builds with assertions on; keeping the precondition is up to the caller.
    assert(ToCivil(date).ok() && date.year >= 1 && date.year <= 9999 && "not a calendar date");
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<engine::CalendarDate> StoredText::ParseDate(std::string_view text)
{
    engine::CalendarDate date;
    // The length test must stay first, because the indexing after it relies on ten characters.
    // Year 0 needs its own test, since the chrono calendar accepts it; "2023-02-29" passes the
    // digit tests and fails `ok()`.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ReadDigits(text, 0, 4, date.year) ||
        !ReadDigits(text, 5, 2, date.month) || !ReadDigits(text, 8, 2, date.day) || date.year == 0 ||
        !ToCivil(date).ok()) {
        return std::nullopt;
    }
    return date;
}

int StoredText::DaysBetween(engine::CalendarDate from, engine::CalendarDate to)
{
    // As `sys_days` both dates are plain day counts, so month lengths and leap years are covered:
    // 2024-02-28 to 2024-03-01 gives 2.
    const std::chrono::sys_days start{ToCivil(from)};
    const std::chrono::sys_days end{ToCivil(to)};
    return static_cast<int>((end - start).count());
}

} // namespace Brevane
