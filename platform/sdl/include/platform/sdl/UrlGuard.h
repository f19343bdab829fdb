#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

/// Decides which addresses may be handed to the system's browser.
///
/// Accepted: `http://` and `https://` addresses (the scheme in any case) with a host made of
/// letters, digits, dots and dashes (an optional port after it), and `file:` addresses of a page
/// that exists inside the installed assets folder; a relative one (`file:privacy.html`) names a
/// page of that folder and opens as the absolute address of the page. Refused: every other scheme, an address over
/// `MAX_LENGTH` characters, control characters, white space, the characters a shell gives a
/// meaning to (; | ` $ < > \ " ' { } ^), user names in the address, and file pages outside the
/// assets folder (symbolic links and ".." resolved first). `&`, `?`, `#`, `~` and `%` stay
/// allowed: they are ordinary parts of web addresses, and the address never reaches a shell.
class UrlGuard {
public:
    static constexpr std::size_t MAX_LENGTH = 2048;

    /// The verdict on an address: accepted with the address to open, or refused with a reason
    /// that never quotes it.
    struct Verdict {
        bool accepted = false;
        std::string reason;
        std::string address;
        /// For an accepted file address, the page it names: absolute, links and ".." resolved.
        std::filesystem::path page;
    };

    /// `assetsFolder` is where file pages may be; empty refuses every file address.
    explicit UrlGuard(std::filesystem::path assetsFolder = {}) : _assetsFolder(std::move(assetsFolder)) {}

    [[nodiscard]] Verdict Check(std::string_view url) const;

    /// A short description of an address that is safe to log: its scheme when it has a plain
    /// one, and its length.
    [[nodiscard]] static std::string Describe(std::string_view url);

private:
    [[nodiscard]] Verdict CheckWeb(std::string_view rest) const;
    [[nodiscard]] Verdict CheckFile(std::string_view rest) const;

    std::filesystem::path _assetsFolder;
};

} // namespace platform
