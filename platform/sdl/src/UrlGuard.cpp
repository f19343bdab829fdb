/*
 * Decides whether an address may be opened and which text is passed on. `Check` applies length and
 * character rules to the raw text, then hands the part after the scheme to `CheckWeb` or
 * `CheckFile`, which return a verdict. An accepted verdict with an empty address means the
 * original text is used; `CheckFile` fills the address in only for relative pages. `Describe` is
 * separate and gives log lines a summary without the host, path or query.
 */
#include "platform/sdl/UrlGuard.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace platform {
namespace {

constexpr std::string_view SHELL_CHARACTERS = ";|`$<>\\\"'{}^";

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The size test must come first, because `std::equal` reads as many characters of `text` as
    // the prefix has.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool IsHostCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

UrlGuard::Verdict Refuse(std::string reason) { return {false, std::move(reason), "", {}}; }

// Decodes %XX escapes; false when an escape is malformed or decodes to a NUL.
bool PercentDecode(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist: "%4" at the end is refused, while "%41" becomes "A".
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            return false;
        }
        const int value = std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16);
        // A NUL would end the path early in the system calls that take it as a C string.
        if (value == 0) {
            return false;
        }
        out += static_cast<char>(value);
        // Skips the two digits, and the loop's own step skips the "%". Decoding happens once, so
        // "%252e" becomes "%2e" and not a dot.
        i += 2;
    }
    return true;
}

// "file://" and the path, every byte but the unreserved ones and "/" escaped.
std::string FileAddress(const std::filesystem::path& page)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string address = "file://";
    for (const char c : page.string()) {
        // Unsigned, so that the shift yields an index from 0 to 15. A space (0x20) becomes "%20".
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            address += c;
        } else {
            address += '%';
            address += HEX[u >> 4];
            address += HEX[u & 0xf];
        }
    }
    return address;
}

} // namespace

UrlGuard::Verdict UrlGuard::Check(std::string_view url) const
{
    // Tested first, so the scans below run over a bounded length.
    if (url.size() > MAX_LENGTH) {
        return Refuse("longer than " + std::to_string(MAX_LENGTH) + " characters");
    }
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            return Refuse("control character");
        }
        if (c == ' ') {
            return Refuse("white space");
        }
        if (SHELL_CHARACTERS.find(c) != std::string_view::npos) {
            return Refuse("shell metacharacter");
        }
    }
    // This refusal stands when none of the schemes below matches.
    Verdict verdict = Refuse("scheme not allowed");
    if (StartsWithNoCase(url, "https://")) {
        verdict = CheckWeb(url.substr(8));
    } else if (StartsWithNoCase(url, "http://")) {
        verdict = CheckWeb(url.substr(7));
    } else if (StartsWithNoCase(url, "file:")) {
        verdict = CheckFile(url.substr(5));
    }
    if (verdict.accepted && verdict.address.empty()) {
        verdict.address = url;
    }
    return verdict;
}

UrlGuard::Verdict UrlGuard::CheckWeb(std::string_view rest) const
{
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Text before an "@" is a user name, not the host, so such an address can look as if it led
    // elsewhere.
    if (authority.find('@') != std::string_view::npos) {
        return Refuse("user name in the address");
    }
    // Cut at the first colon, so a bracketed IPv6 host leaves "[" here and is refused as
    // malformed.
    const std::string_view host = authority.substr(0, authority.find(':'));
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostCharacter) || host.front() == '-' ||
        host.front() == '.') {
        return Refuse("malformed host");
    }
    // A host shorter than the authority means a colon followed it: "host:8080" leaves the port
    // "8080", and "host:" leaves an empty one, which is refused.
    if (host.size() < authority.size()) {
        const std::string_view port = authority.substr(host.size() + 1);
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            })) {
            return Refuse("malformed port");
        }
    }
    return {true, "", "", {}};
}

UrlGuard::Verdict UrlGuard::CheckFile(std::string_view rest) const
{
    if (_assetsFolder.empty()) {
        return Refuse("file address with no assets folder set");
    }
    // "file:///a/b" and "file://localhost/a/b" name the path "/a/b"; a query or fragment does not
    // change which file opens.
    if (StartsWithNoCase(rest, "//localhost/")) {
        // Removes 11 of the 12 characters matched, keeping the last slash as the start of the
        // absolute path.
        rest.remove_prefix(11);
    } else if (rest.starts_with("//")) {
        rest.remove_prefix(2);
    }
    // Cut before decoding, so an escaped "%3F" or "%23" remains part of the file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    // A relative address names a page of the assets folder, and opens as its absolute address.
    const bool relative = !rest.empty() && !rest.starts_with("/");
    std::string decoded;
    if (rest.empty() || !PercentDecode(rest, decoded)) {
        return Refuse("malformed file address");
    }
    std::error_code error;
    // `canonical` resolves ".." and symbolic links and fails for a page that does not exist, so
    // the comparison below works on real locations. The root gets the same treatment, or a link in
    // its own path would make the two differ.
    const std::filesystem::path page =
        std::filesystem::canonical(relative ? _assetsFolder / decoded : std::filesystem::path(decoded), error);
    if (error) {
        return Refuse("file page not found");
    }
    const std::filesystem::path root = std::filesystem::canonical(_assetsFolder, error);
    if (error) {
        return Refuse("assets folder not found");
    }
    // Compares whole path components, so a root "/a/web" does not match "/a/web2/x". All of the
    // root must match, and something must follow it: the root folder itself is no page.
    const auto [rootEnd, pageAt] = std::mismatch(root.begin(), root.end(), page.begin(), page.end());
    if (rootEnd != root.end() || pageAt == page.end() || !std::filesystem::is_regular_file(page, error)) {
        return Refuse("not a page inside the assets folder");
    }
    return {true, "", relative ? FileAddress(page) : std::string(), page};
}

std::string UrlGuard::Describe(std::string_view url)
{
    const std::size_t colon = url.find(':');
    std::string scheme = "no scheme";
    // Only a short run of letters before the colon is repeated; anything else is reported as "no
    // scheme".
    if (colon != std::string_view::npos && colon > 0 && colon <= 10 &&
        std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon),
                    [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
        scheme = "scheme " + std::string(url.substr(0, colon));
    }
    return scheme + ", " + std::to_string(url.size()) + " characters";
}

} // namespace platform
