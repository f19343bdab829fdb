#include "progress/NumberFormats.h"

#include "engine/Debug.h"

#include <unicode/decimfmt.h>
#include <unicode/fpositer.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

namespace Brevane {
namespace {

constexpr const char* FALLBACK_LOCALE = "en_US";
constexpr int GENERAL_SIGNIFICANT_DIGITS = 7;
constexpr int MAX_DECIMALS = 15;

struct FormatState {
    // Empty until the first format after a locale change.
    std::optional<icu::Locale> locale;
    // Set by `SetLocale`; empty means the environment.
    std::string requested;
    std::map<std::string, std::unique_ptr<icu::DecimalFormat>, std::less<>> formatters;
};

FormatState& State()
{
    static FormatState state;
    return state;
}

// "fr_FR.UTF-8@euro" -> "fr_FR"; "C" and "POSIX" -> empty.
std::string PosixLocaleToIcu(std::string name)
{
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
    const icu::Locale* available = icu::NumberFormat::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i) {
        if (std::string_view(available[i].getLanguage()) == locale.getLanguage()) {
            return true;
        }
    }
    return false;
}

const icu::Locale& CurrentLocale()
{
    FormatState& state = State();
    if (!state.locale) {
        const std::string name = state.requested.empty() ? EnvironmentLocale() : PosixLocaleToIcu(state.requested);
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
        decimals = decimals * 10 + (c - '0');
    }
    if (decimals > MAX_DECIMALS) {
        return std::nullopt;
    }
    return ParsedFormat{format[0] == 'C', decimals};
}

std::unique_ptr<icu::DecimalFormat> Build(const ParsedFormat& parsed, const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> created(parsed.currency
                                                   ? icu::NumberFormat::createCurrencyInstance(locale, status)
                                                   : icu::NumberFormat::createInstance(locale, status));
    auto* decimal = dynamic_cast<icu::DecimalFormat*>(created.get());
    if (U_FAILURE(status) || decimal == nullptr) {
        engine::Debug::LogError(std::string("[Utils] ICU could not build a number format: ") + u_errorName(status));
        return nullptr;
    }
    created.release();
    std::unique_ptr<icu::DecimalFormat> format(decimal);
    format->setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
    if (parsed.decimals < 0) {
        format->setGroupingUsed(false);
        format->setSignificantDigitsUsed(true);
        format->setMinimumSignificantDigits(1);
        format->setMaximumSignificantDigits(GENERAL_SIGNIFICANT_DIGITS);
    } else {
        format->setMinimumFractionDigits(parsed.decimals);
        format->setMaximumFractionDigits(parsed.decimals);
    }
    return format;
}

} // namespace

namespace {

// The formatter of `format` in the current locale, built on first use; null when ICU has none.
icu::DecimalFormat* Formatter(std::string_view format)
{
    std::optional<ParsedFormat> parsed = Parse(format);
    assert(parsed && "unknown number format");
    if (!parsed) {
        parsed = ParsedFormat{};
    }
    FormatState& state = State();
    const icu::Locale& locale = CurrentLocale();
    auto found = state.formatters.find(format);
    if (found == state.formatters.end()) {
        found = state.formatters.emplace(std::string(format), Build(*parsed, locale)).first;
    }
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
    icu::FieldPositionIterator fields;
    UErrorCode status = U_ZERO_ERROR;
    formatter->format(number, text, &fields, status);
    if (!suffix.empty()) {
        // The suffix goes right after the digits; a currency sign written after the number
        // follows the suffix, spaced from it as the locale spaces it from the number.
        int digitsEnd = 0;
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
    formatter->format(icu::StringPiece(digits), text, nullptr, status);
    if (U_FAILURE(status)) {
        return digits;
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

void NumberFormats::SetLocale(const std::string& name)
{
    FormatState& state = State();
    state.requested = name;
    state.locale.reset();
    state.formatters.clear();
}

} // namespace Brevane
