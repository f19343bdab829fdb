// The browser build's numbers: the same formats as the desktop's, written by the browser's Intl
// (so that no ICU data is downloaded). The locale is the browser's language unless one is set.
#include "progress/NumberFormats.h"

#include <emscripten.h>

#include <cassert>
#include <cstdlib>
#include <map>

// `locale` is a BCP 47 tag or empty for the browser's; `style` is "decimal", "currency" or
// "general". Formatters are kept per locale and format, since building one costs far more than
// using it. A currency comes from the locale's region, as ICU chooses it; a region missing from
// the table writes the decimal form.
// clang-format off
EM_JS(char*, ringburst_intl_format, (double number, const char* locale, const char* style, int decimals), {
    const tag = UTF8ToString(locale) || navigator.language || "en-US";
    const kind = UTF8ToString(style);
    const cache = Module.ringburstFormats || (Module.ringburstFormats = new Map());
    const key = tag + "|" + kind + "|" + decimals;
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
        } else {
            Object.assign(options, { minimumFractionDigits: decimals, maximumFractionDigits: decimals });
            const currency = CURRENCIES[locale.region];
            if (kind === "currency" && currency) {
                Object.assign(options, { style: "currency", currency: currency });
            }
        }
        format = new Intl.NumberFormat(locale.baseName, options);
        cache.set(key, format);
    }
    return stringToNewUTF8(format.format(number));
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

} // namespace

std::string NumberFormats::Format(double number, std::string_view format)
{
    const char* style = "general";
    int decimals = 0;
    bool known = format.empty();
    if (!known && (format[0] == 'N' || format[0] == 'C') && format.size() >= 2 && format.size() <= 3) {
        known = true;
        for (char c : format.substr(1)) {
            known = known && c >= '0' && c <= '9';
            decimals = decimals * 10 + (c - '0');
        }
        known = known && decimals <= MAX_DECIMALS;
        style = format[0] == 'C' ? "currency" : "decimal";
    }
    assert(known && "unknown number format");
    if (!known) {
        style = "general";
    }
    char* text = ringburst_intl_format(number, RequestedLocale().c_str(), style, decimals);
    std::string out = text;
    std::free(text);
    return out;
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
    ringburst_intl_forget();
}

} // namespace Brevane
