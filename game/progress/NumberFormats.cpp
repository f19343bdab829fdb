/*
 * Turns numbers into locale-specific text with ICU, building each formatter on first use and
 * keeping it in one shared state. `Format` and `FormatInteger` go through a parsed format text to
 * a `DecimalFormat`, while `FormatWhole` uses ICU's newer number formatter, chosen by style and
 * exponent. Both paths take the locale from `CurrentLocale`, which resolves it once, and both swap
 * a currency symbol the font cannot draw for its ISO code. `SetLocale` empties the whole state, so
 * the next call builds everything again for the new locale.
 */
#include "progress/NumberFormats.h"

#include "engine/Debug.h"
#include "engine/ui/Text.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/fpositer.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Brevane {
namespace {

constexpr const char* FALLBACK_LOCALE = "en_US";
constexpr int GENERAL_SIGNIFICANT_DIGITS = 7;
// The largest count `Parse` accepts: "N15" is read, "N16" is refused.
constexpr int MAX_DECIMALS = 15;

// Everything here except `requested` is derived from the locale, so a locale change has to clear
// all of it together.
struct FormatState {
    // Empty until the first format after a locale change.
    std::optional<icu::Locale> locale;
    // Set by `SetLocale`; empty means the environment.
    std::string requested;
    // Keyed by the format text; `std::less<>` lets a `string_view` be looked up without making a
    // string. A null entry records a build that failed, so it is not tried again until the locale
    // changes.
    std::map<std::string, std::unique_ptr<icu::DecimalFormat>, std::less<>> formatters;
    // Whole amounts, by style and exponent.
    std::map<std::pair<bool, NumberFormats::Exponent>, icu::number::LocalizedNumberFormatter> wholeFormatters;
    // Whether the font draws the currency symbol of the current locale; empty until asked.
    std::optional<bool> currencyDrawable;
};

FormatState& State()
{
    static FormatState state;
    return state;
}

// "fr_FR.UTF-8@euro" -> "fr_FR"; "C" and "POSIX" -> empty.
std::string PosixLocaleToIcu(std::string name)
{
    // The cut comes before the comparison, so "C.UTF-8" is also recognised as "C".
    const std::size_t cut = name.find_first_of(".@");
    if (cut != std::string::npos) {
        name.erase(cut);
    }
    if (name == "C" || name == "POSIX") {
        return {};
    }
    return name;
}

std::string EnvironmentLocale()
{
    // The first variable that is set and not empty decides, even when it names no real locale:
    // with LC_ALL=C and LANG=fr_FR the result is empty, not French.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return PosixLocaleToIcu(value);
        }
    }
    return {};
}

// Whether ICU has number data for the language of `locale`.
bool HasNumberData(const icu::Locale& locale)
{
    if (locale.isBogus() || *locale.getLanguage() == '\0') {
        return false;
    }
    int32_t count = 0;
    // ICU owns this array, so it is not freed here. Only languages are compared, so a known
    // language with an unlisted region still passes.
    const icu::Locale* available = icu::NumberFormat::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i) {
        if (std::string_view(available[i].getLanguage()) == locale.getLanguage()) {
            return true;
        }
    }
    return false;
}

// Resolves the locale on the first call after a change and keeps it. The reference points into the
// shared state and is good only until the next `SetLocale`.
const icu::Locale& CurrentLocale()
{
    FormatState& state = State();
    if (!state.locale) {
        const std::string name = state.requested.empty() ? EnvironmentLocale() : PosixLocaleToIcu(state.requested);
        // An empty name goes straight to the fallback; the warning below is for names that were
        // given but have no data.
        icu::Locale locale(name.empty() ? FALLBACK_LOCALE : name.c_str());
        if (!HasNumberData(locale)) {
            engine::Debug::LogWarning("[Utils] no number formats for locale \"" + name + "\"; using " +
                                      FALLBACK_LOCALE);
            locale = icu::Locale(FALLBACK_LOCALE);
        }
        state.locale = locale;
    }
    return *state.locale;
}

struct ParsedFormat {
    bool currency = false;
    // Negative for the general form.
    int decimals = -1;
};

// Splits a format text into style and decimals: "C2" gives currency with 2, and "" gives the
// general form. "N", "X2" and "N100" give no value, which `Formatter` has to handle.
std::optional<ParsedFormat> Parse(std::string_view format)
{
    if (format.empty()) {
        return ParsedFormat{};
    }
    if ((format[0] != 'N' && format[0] != 'C') || format.size() < 2 || format.size() > 3) {
        return std::nullopt;
    }
    int decimals = 0;
    for (char c : format.substr(1)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // The length check leaves at most two digits, so this cannot overflow: "12" gives 1 * 10 +
        // 2 = 12.
        decimals = decimals * 10 + (c - '0');
    }
    if (decimals > MAX_DECIMALS) {
        return std::nullopt;
    }
    return ParsedFormat{format[0] == 'C', decimals};
}

// Whether the interface font draws every character of `text`.
bool Drawable(const icu::UnicodeString& text)
{
    // With no glyph test installed there is nothing to check against, so all text counts as
    // drawable.
    const std::function<bool(char32_t)>& hasGlyph = engine::Text::hasGlyph;
    if (!hasGlyph) {
        return true;
    }
    // Steps by code point, so a surrogate pair is tested once as one character.
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        if (!hasGlyph(static_cast<char32_t>(text.char32At(i)))) {
            return false;
        }
    }
    return true;
}

// Whether the locale's currency symbol can be drawn; when not (the full-width yen sign of
// Japanese), amounts carry the currency's ISO code instead.
bool CurrencySymbolDrawable(const icu::Locale& locale)
{
    // A reference into the state, so setting `known` at the end stores the answer. The sample is
    // built and the warning logged at most once per locale setting.
    std::optional<bool>& known = State().currencyDrawable;
    if (known) {
        return *known;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalPointer<icu::NumberFormat> sample(icu::NumberFormat::createCurrencyInstance(locale, status));
    // Stays empty if ICU fails, and empty text counts as drawable, so the symbol style is then
    // kept.
    icu::UnicodeString text;
    if (U_SUCCESS(status)) {
        sample->format(1.0, text);
    }
    const bool drawable = Drawable(text);
    if (!drawable) {
        std::string shown;
        text.toUTF8String(shown);
        engine::Debug::LogWarning("[Utils] the font cannot draw the currency of " + std::string(locale.getName()) +
                                  " (\"" + shown + "\"); amounts show its ISO code");
    }
    known = drawable;
    return drawable;
}

// Makes a new formatter owned by the caller, or logs and returns null when ICU fails or gives a
// type other than `DecimalFormat`.
std::unique_ptr<icu::DecimalFormat> Build(const ParsedFormat& parsed, const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> created(
        !parsed.currency                 ? icu::NumberFormat::createInstance(locale, status)
        : CurrencySymbolDrawable(locale) ? icu::NumberFormat::createCurrencyInstance(locale, status)
                                         : icu::NumberFormat::createInstance(locale, UNUM_CURRENCY_ISO, status));
    auto* decimal = dynamic_cast<icu::DecimalFormat*>(created.get());
    if (U_FAILURE(status) || decimal == nullptr) {
        engine::Debug::LogError(std::string("[Utils] ICU could not build a number format: ") + u_errorName(status));
        return nullptr;
    }
    // Ownership moves only after the cast has succeeded; on the failure path above, `created`
    // still frees the object.
    created.release();
    std::unique_ptr<icu::DecimalFormat> format(decimal);
    // ICU's default is half-even, which would write 2.5 as "2" under "N0"; this gives "3".
    format->setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
    if (parsed.decimals < 0) {
        // The general form limits significant digits instead of decimals: 1234567.8 becomes
        // "1234568".
        format->setGroupingUsed(false);
        format->setSignificantDigitsUsed(true);
        format->setMinimumSignificantDigits(1);
        format->setMaximumSignificantDigits(GENERAL_SIGNIFICANT_DIGITS);
    } else {
        // Equal minimum and maximum keep trailing zeros, so 2 under "N1" is "2.0" in English.
        format->setMinimumFractionDigits(parsed.decimals);
        format->setMaximumFractionDigits(parsed.decimals);
    }
    return format;
}

// Returns the kept formatter for this style and exponent, building it if needed. Map entries do
// not move when others are added, so the reference holds until `SetLocale` clears the map.
const icu::number::LocalizedNumberFormatter& WholeFormatter(bool currency, NumberFormats::Exponent exponent)
{
    FormatState& state = State();
    const auto key = std::pair{currency, exponent};
    if (const auto found = state.wholeFormatters.find(key); found != state.wholeFormatters.end()) {
        return found->second;
    }
    const icu::Locale& locale = CurrentLocale();
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(locale, status);
    // "e" as players of the genre write it, in every locale.
    symbols.setSymbol(icu::DecimalFormatSymbols::kExponentialSymbol, "e");
    auto formatter = icu::number::NumberFormatter::withLocale(locale).symbols(symbols).roundingMode(UNUM_ROUND_HALFUP);
    if (currency) {
        // This formatter needs the currency named explicitly, so a throwaway currency format
        // supplies the one ICU picks for the locale. If that fails, no unit is set.
        icu::LocalPointer<icu::NumberFormat> probe(icu::NumberFormat::createCurrencyInstance(locale, status));
        if (U_SUCCESS(status)) {
            formatter =
                formatter.unit(icu::CurrencyUnit(probe->getCurrency(), status))
                    .unitWidth(CurrencySymbolDrawable(locale) ? UNUM_UNIT_WIDTH_SHORT : UNUM_UNIT_WIDTH_ISO_CODE);
        }
    }
    // In English, 12345678 comes out as "12,345,678", "1.23e7" or "12.3e6" for the three cases.
    switch (exponent) {
    case NumberFormats::Exponent::None:
        formatter = formatter.precision(icu::number::Precision::integer());
        break;
    case NumberFormats::Exponent::Scientific:
        formatter = formatter.notation(icu::number::Notation::scientific())
                        .precision(icu::number::Precision::minMaxSignificantDigits(3, 3));
        break;
    case NumberFormats::Exponent::Engineering:
        formatter = formatter.notation(icu::number::Notation::engineering())
                        .precision(icu::number::Precision::minMaxSignificantDigits(3, 3));
        break;
    }
    if (U_FAILURE(status)) {
        engine::Debug::LogError(std::string("[Utils] ICU could not build a number format: ") + u_errorName(status));
    }
    // Kept even after a logged error, so the message is not repeated for each number;
    // `FormatWhole` checks its own status.
    return state.wholeFormatters.emplace(key, formatter).first->second;
}

std::string ToUtf8(const icu::number::FormattedNumber& formatted, UErrorCode& status)
{
    std::string out;
    formatted.toString(status).toUTF8String(out);
    return out;
}

} // namespace

namespace {

// The formatter of `format` in the current locale, built on first use; null when ICU has none.
icu::DecimalFormat* Formatter(std::string_view format)
{
    // Without assertions, an unreadable format is written in the general form and cached under its
    // own text.
    std::optional<ParsedFormat> parsed = Parse(format);
    assert(parsed && "unknown number format");
    if (!parsed) {
        parsed = ParsedFormat{};
    }
    FormatState& state = State();
    const icu::Locale& locale = CurrentLocale();
    // The locale is not part of the key; this works because `SetLocale` clears the map.
    auto found = state.formatters.find(format);
    if (found == state.formatters.end()) {
        found = state.formatters.emplace(std::string(format), Build(*parsed, locale)).first;
    }
    // The map keeps ownership; callers must not delete the pointer or hold it across `SetLocale`.
    return found->second.get();
}

} // namespace

std::string NumberFormats::Format(double number, std::string_view format) { return Format(number, format, ""); }

std::string NumberFormats::Format(double number, std::string_view format, std::string_view suffix)
{
    icu::DecimalFormat* formatter = Formatter(format);
    if (formatter == nullptr) {
        return std::to_string(number) + std::string(suffix);
    }
    icu::UnicodeString text;
    // Records where each part of the number landed, which is how the suffix finds its place in any
    // locale.
    icu::FieldPositionIterator fields;
    UErrorCode status = U_ZERO_ERROR;
    formatter->format(number, text, &fields, status);
    if (!suffix.empty()) {
        // The suffix goes right after the digits; a currency sign written after the number
        // follows the suffix, spaced from it as the locale spaces it from the number.
        int digitsEnd = 0;
        // Stays -1 when there is no currency sign, which sends the suffix to the plain insertion
        // below.
        int signStart = -1;
        icu::FieldPosition field;
        while (U_SUCCESS(status) && fields.next(field)) {
            const int id = field.getField();
            if (id == UNUM_INTEGER_FIELD || id == UNUM_FRACTION_FIELD || id == UNUM_DECIMAL_SEPARATOR_FIELD) {
                digitsEnd = std::max(digitsEnd, field.getEndIndex());
            } else if (id == UNUM_CURRENCY_FIELD) {
                signStart = field.getBeginIndex();
            }
        }
        const icu::UnicodeString marker =
            icu::UnicodeString::fromUTF8(icu::StringPiece(suffix.data(), static_cast<int32_t>(suffix.size())));
        // For "2,0 €" the digits end at 3 and the sign starts at 4, so the space between them plus
        // "K" goes in at 3, giving "2,0 K €". For "$2.0" the sign starts at 0, before the digits
        // end at 4, so "K" is simply inserted there.
        if (signStart >= digitsEnd) {
            text.insert(digitsEnd, text.tempSubString(digitsEnd, signStart - digitsEnd) + marker);
        } else {
            text.insert(digitsEnd, marker);
        }
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string NumberFormats::FormatWhole(std::uint64_t number, bool currency, Exponent exponent)
{
    UErrorCode status = U_ZERO_ERROR;
    // As decimal text: a double would lose the digits past 2^53.
    const std::string digits = std::to_string(number);
    std::string out = ToUtf8(WholeFormatter(currency, exponent).formatDecimal(digits, status), status);
    // If ICU fails, the plain digits are returned, without separators or currency.
    return U_SUCCESS(status) ? out : digits;
}

// For amounts already held as a double; with no exponent, 1234.5 becomes "1,235" in English.
std::string NumberFormats::FormatWhole(double number, bool currency, Exponent exponent)
{
    UErrorCode status = U_ZERO_ERROR;
    std::string out = ToUtf8(WholeFormatter(currency, exponent).formatDouble(number, status), status);
    return U_SUCCESS(status) ? out : std::to_string(number);
}

std::string NumberFormats::FormatInteger(std::uint64_t number, std::string_view format)
{
    // Handed over as its decimal digits, so every digit up to 2^64 - 1 is kept.
    const std::string digits = std::to_string(number);
    icu::DecimalFormat* formatter = Formatter(format);
    if (formatter == nullptr) {
        return digits;
    }
    icu::UnicodeString text;
    UErrorCode status = U_ZERO_ERROR;
    // ICU parses the digit text itself, so no double is involved; null means no field positions
    // are wanted.
    formatter->format(icu::StringPiece(digits), text, nullptr, status);
    if (U_FAILURE(status)) {
        return digits;
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Only stores the name and drops what was built. The name is checked at the next format call, so a
// warning about an unknown locale appears then, not here.
void NumberFormats::SetLocale(const std::string& name)
{
    FormatState& state = State();
    state.requested = name;
    state.locale.reset();
    state.formatters.clear();
    state.wholeFormatters.clear();
    state.currencyDrawable.reset();
}

} // namespace Brevane
