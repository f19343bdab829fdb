#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The system's language, from the POSIX locale settings.
class SystemLocale {
public:
    /// The English name of the language of a locale name ("de_DE.UTF-8" → "German", "uk_UA" →
    /// "Ukrainian", "zh_TW" → "Chinese traditional"). "C", "POSIX" and an empty name are
    /// "English"; a language missing from the table is "Unknown".
    [[nodiscard]] static std::string LanguageName(std::string_view locale);
    /// The locale whose messages the user reads: the first set of `LC_ALL`, `LC_MESSAGES` and
    /// `LANG`, as the C library chooses it; empty when none is set.
    [[nodiscard]] static std::string MessagesLocale();
};

} // namespace platform
