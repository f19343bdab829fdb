/*
 * Implements the device services with small JavaScript functions for tabs, language and device id,
 * and with the shared clock and locale helpers. An address passes the guard before anything is
 * opened, and a shipped page is first turned into a path relative to the site. Strings made in
 * JavaScript arrive as heap memory that the C++ side must free.
 */
#include "platform/web/WebPlatform.h"

#include "engine/Debug.h"
#include "platform/sdl/LocalClock.h"
#include "platform/sdl/SystemLocale.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

// clang-format off
EM_JS(int, ringburst_open_tab, (const char* url), {
    const tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) {
        // `window.open` returns null when the browser blocks the tab, and 0 lets the caller report
        // that.
        return 0;
    }
    // The page opened cannot reach back into the game's.
    tab.opener = null;
    return 1;
});
EM_JS(char*, ringburst_browser_language, (), {
    return stringToNewUTF8((navigator.languages && navigator.languages[0]) || navigator.language || "");
});
EM_JS(char*, ringburst_device_id, (), {
    const KEY = "ringburst-device-id";
    // 128 random bits in hex; getRandomValues works on plain http too (a phone on the LAN).
    const fresh = () => Array.from(crypto.getRandomValues(new Uint8Array(16)),
                                   (b) => b.toString(16).padStart(2, "0")).join("");
    let id = null;
    try {
        id = localStorage.getItem(KEY);
        if (!id) {
            id = fresh();
            // If this call throws, `id` already holds the new value and the catch block keeps it.
            localStorage.setItem(KEY, id);
        }
    } catch (e) {
        // Storage refused: an id for this visit only.
        id = id || fresh();
    }
    return stringToNewUTF8(id);
});
// clang-format on

namespace platform {
namespace {

// Takes ownership of a buffer that `stringToNewUTF8` allocated with malloc: copies it, then frees
// it. Null becomes an empty string.
std::string TakeString(char* text)
{
    std::string out = text != nullptr ? text : "";
    std::free(text);
    return out;
}

} // namespace

WebPlatform::WebPlatform(std::filesystem::path assetsFolder)
    : _assetsFolder(std::move(assetsFolder)), _guard(_assetsFolder)
{}

// The comparison is purely textual, so the root is made canonical to match the already resolved
// `page`. With a root of `/assets`, `/assets/legal/a.html` gives `legal/a.html`, while
// `/other/a.html` gives a path starting with `..` and so an empty result. A root that cannot be
// resolved also gives an empty result.
std::string WebPlatform::SitePage(const std::filesystem::path& page, const std::filesystem::path& assetsFolder)
{
    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(assetsFolder, error);
    const std::filesystem::path relative = error ? std::filesystem::path() : page.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") {
        return "";
    }
    return relative.generic_string();
}

bool WebPlatform::OpenURL(const std::string& url)
{
    const UrlGuard::Verdict verdict = _guard.Check(url);
    if (!verdict.accepted) {
        engine::Debug::LogWarning("[Platform] refused to open an address (" + verdict.reason + "; " +
                                  UrlGuard::Describe(url) + ")");
        return false;
    }
    // The site serves its own copy of each shipped page, at the same place.
    const std::string target = verdict.page.empty() ? url : SitePage(verdict.page, _assetsFolder);
    if (ringburst_open_tab(target.c_str()) == 0) {
        engine::Debug::LogWarning("[Platform] the browser did not open a tab for an address (" +
                                  UrlGuard::Describe(url) + ")");
        return false;
    }
    return true;
}

std::string WebPlatform::AppVersion() { return RINGBURST_VERSION; }

std::string WebPlatform::DeviceId()
{
    // Cached because, with storage refused, the JavaScript side makes a new random id on every
    // call; the cache keeps one id for the life of this object.
    if (_deviceId.empty()) {
        _deviceId = TakeString(ringburst_device_id());
    }
    return _deviceId;
}

std::string WebPlatform::BrowserLocale()
{
    std::string name = TakeString(ringburst_browser_language());
    // Every hyphen is replaced, so "zh-Hant-TW" becomes "zh_Hant_TW".
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

std::string WebPlatform::SystemLanguage() { return SystemLocale::LanguageName(BrowserLocale()); }

engine::CalendarDate WebPlatform::Today() { return LocalClock::Today(); }

long long WebPlatform::UnixTime() { return LocalClock::UnixTime(); }

} // namespace platform
