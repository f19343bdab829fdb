// The browser build's numbers: the same formats as the desktop's, written by the browser's Intl
// (so that no ICU data is downloaded). The locale is the browser's language unless one is set.
#include "progress/NumberFormats.h"

#include "engine/Debug.h"
#include "engine/ui/Text.h"

#include <emscripten.h>

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// `digits` is the number as decimal text when it must be exact (a whole amount past 2^53), else
// empty and `number` is used. `locale` is a BCP 47 tag or empty for the browser's; `style` is
// "decimal", "currency" or "general"; `notation` is "fixed" (`decimals` decimals), "whole",
// "scientific" or "engineering" (three significant digits, "e" before the power of ten as on the
// desktop); `isoCode` writes the currency's ISO code instead of its symbol; `suffix` (a short
// notation letter) goes right after the digits, before a currency sign written after them and
// spaced as that sign is ("2,0 K €"). Formatters are kept per locale and format, since building
// one costs far more than using it. A currency comes from the locale's region, as ICU chooses
// it; a region missing from the table writes the decimal form.
// clang-format off
EM_JS(char*, ringburst_intl_format, (double number, const char* digits, const char* locale, const char* style,
                                     int decimals, const char* notation, int isoCode, const char* suffix), {
    const tag = UTF8ToString(locale) || navigator.language || "en-US";
    const kind = UTF8ToString(style);
    const written = UTF8ToString(notation);
    const cache = Module.ringburstFormats || (Module.ringburstFormats = new Map());
    const key = [tag, kind, decimals, written, isoCode].join("|");
    let format = cache.get(key);
    if (!format) {
        const CURRENCIES = {
            US: "USD", GB: "GBP", IE: "EUR", FR: "EUR", DE: "EUR", AT: "EUR", BE: "EUR", NL: "EUR", LU: "EUR",
            IT: "EUR", ES: "EUR", PT: "EUR", FI: "EUR", GR: "EUR", SK: "EUR", SI: "EUR", EE: "EUR", LV: "EUR",
            LT: "EUR", HR: "EUR", CY: "EUR", MT: "EUR", RU: "RUB", UA: "UAH", BY: "BYN", PL: "PLN", CZ: "CZK",
            HU: "HUF", RO: "RON", BG: "BGN", RS: "RSD", CH: "CHF", SE: "SEK", NO: "NOK", DK: "DKK", IS: "ISK",
            TR: "TRY", BR: "BRL", CA: "CAD", AU: "AUD", NZ: "NZD", MX: "MXN", AR: "ARS", JP: "JPY", CN: "CNY",
            TW: "TWD", HK: "HKD", KR: "KRW", IN: "INR", ID: "IDR", TH: "THB", VN: "VND", IL: "ILS", SA: "SAR",
            AE: "AED", EG: "EGP", ZA: "ZAR"
        };
        let locale;
        try {
            locale = new Intl.Locale(tag).maximize();
        } catch (e) {
            console.warn('[Utils] no number formats for locale "' + tag + '"; using en-US');
            locale = new Intl.Locale("en-US").maximize();
        }
        const options = { roundingMode: "halfExpand" };
        if (kind === "general") {
            Object.assign(options, { useGrouping: false, maximumSignificantDigits: 7 });
        } else if (written === "scientific" || written === "engineering") {
            Object.assign(options, { notation: written, minimumSignificantDigits: 3, maximumSignificantDigits: 3 });
        } else {
            const places = written === "whole" ? 0 : decimals;
            Object.assign(options, { minimumFractionDigits: places, maximumFractionDigits: places });
        }
        const currency = CURRENCIES[locale.region];
        if (kind === "currency" && currency) {
            Object.assign(options, { style: "currency", currency: currency, currencyDisplay: isoCode ? "code" : "symbol" });
        }
        format = new Intl.NumberFormat(locale.baseName, options);
        cache.set(key, format);
    }
    const exact = UTF8ToString(digits);
    const parts = format.formatToParts(exact ? exact : number)
        .map(p => p.type === "exponentSeparator" ? { type: p.type, value: "e" } : p);
    const marker = UTF8ToString(suffix);
    if (marker) {
        const NUMERIC = ["integer", "group", "decimal", "fraction"];
        let digitsEnd = -1;
        parts.forEach((p, i) => { if (NUMERIC.includes(p.type)) digitsEnd = i; });
        const sign = parts.findIndex((p, i) => i > digitsEnd && p.type === "currency");
        const between = sign > digitsEnd + 1 ? parts.slice(digitsEnd + 1, sign).map(p => p.value).join("") : "";
        parts.splice(digitsEnd + 1, 0, { type: "literal", value: between + marker });
    }
    return stringToNewUTF8(parts.map(p => p.value).join(""));
});
EM_JS(void, ringburst_intl_forget, (), {
    Module.ringburstFormats = new Map();
});
// clang-format on

namespace Brevane {
namespace {

constexpr int MAX_DECIMALS = 15;

// The locale set by `SetLocale` as a BCP 47 tag; empty means the browser's.
std::string& RequestedLocale()
{
    static std::string tag;
    return tag;
}

// Whether the currency symbol of the locale can be drawn, once known.
std::optional<bool>& CurrencyDrawable()
{
    static std::optional<bool> known;
    return known;
}

struct Request {
    double number = 0;
    std::string digits;
    const char* style = "decimal";
    int decimals = 0;
    const char* notation = "fixed";
    std::string_view suffix;
};

std::string Write(const Request& r, bool isoCode)
{
    const std::string suffix(r.suffix);
    char* text = ringburst_intl_format(r.number, r.digits.c_str(), RequestedLocale().c_str(), r.style, r.decimals,
                                       r.notation, isoCode ? 1 : 0, suffix.c_str());
    std::string out = text;
    std::free(text);
    return out;
}

// The code points of a UTF-8 text; a malformed byte counts as itself.
std::vector<char32_t> CodePoints(std::string_view text)
{
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        }
        points.push_back(c);
        i += length;
    }
    return points;
}

// Whether the front end's font draws the locale's currency symbol; when not (the full-width yen
// sign of Japanese), amounts carry the currency's ISO code instead, as on the desktop.
bool CurrencySymbolDrawable()
{
    std::optional<bool>& known = CurrencyDrawable();
    if (known) {
        return *known;
    }
    const std::string sample = Write(Request{.number = 1, .style = "currency"}, false);
    bool drawable = true;
    if (const std::function<bool(char32_t)>& hasGlyph = engine::Text::hasGlyph) {
        for (const char32_t c : CodePoints(sample)) {
            drawable = drawable && hasGlyph(c);
        }
    }
    if (!drawable) {
        engine::Debug::LogWarning("[Utils] the font cannot draw the currency of the locale (\"" + sample +
                                  "\"); amounts show its ISO code");
    }
    known = drawable;
    return drawable;
}

std::string WriteInStyle(Request r)
{
    const bool currency = std::string_view(r.style) == "currency";
    return Write(r, currency && !CurrencySymbolDrawable());
}

// "N0", "C2", ... or "" as a request; an unknown format asserts and writes the general form.
Request Parse(double number, std::string_view format)
{
    Request r{.number = number, .style = "general"};
    bool known = format.empty();
    if (!known && (format[0] == 'N' || format[0] == 'C') && format.size() >= 2 && format.size() <= 3) {
        known = true;
        int decimals = 0;
        for (char c : format.substr(1)) {
            known = known && c >= '0' && c <= '9';
            decimals = decimals * 10 + (c - '0');
        }
        known = known && decimals <= MAX_DECIMALS;
        if (known) {
            r.style = format[0] == 'C' ? "currency" : "decimal";
            r.decimals = decimals;
        }
    }
    assert(known && "unknown number format");
    return r;
}

const char* NotationOf(NumberFormats::Exponent exponent)
{
    switch (exponent) {
    case NumberFormats::Exponent::Scientific:
        return "scientific";
    case NumberFormats::Exponent::Engineering:
        return "engineering";
    case NumberFormats::Exponent::None:
        break;
    }
    return "whole";
}

} // namespace

std::string NumberFormats::Format(double number, std::string_view format) { return Format(number, format, ""); }

std::string NumberFormats::Format(double number, std::string_view format, std::string_view suffix)
{
    Request r = Parse(number, format);
    r.suffix = suffix;
    return WriteInStyle(r);
}

std::string NumberFormats::FormatInteger(std::uint64_t number, std::string_view format)
{
    // Handed over as its decimal digits, so every digit up to 2^64 - 1 is kept.
    Request r = Parse(static_cast<double>(number), format);
    r.digits = std::to_string(number);
    return WriteInStyle(r);
}

std::string NumberFormats::FormatWhole(std::uint64_t number, bool currency, Exponent exponent)
{
    return WriteInStyle(Request{.number = static_cast<double>(number),
                                .digits = std::to_string(number),
                                .style = currency ? "currency" : "decimal",
                                .notation = NotationOf(exponent)});
}

std::string NumberFormats::FormatWhole(double number, bool currency, Exponent exponent)
{
    return WriteInStyle(
        Request{.number = number, .style = currency ? "currency" : "decimal", .notation = NotationOf(exponent)});
}

void NumberFormats::SetLocale(const std::string& name)
{
    // "fr_FR.UTF-8@euro" -> "fr-FR"; "C" and "POSIX" -> en-US.
    std::string tag = name.substr(0, name.find_first_of(".@"));
    if (tag == "C" || tag == "POSIX") {
        tag = "en-US";
    }
    for (char& c : tag) {
        c = c == '_' ? '-' : c;
    }
    RequestedLocale() = tag;
    CurrencyDrawable().reset();
    ringburst_intl_forget();
}

} // namespace Brevane
