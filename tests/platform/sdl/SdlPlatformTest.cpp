/*
 * Tests how SdlPlatform opens addresses and derives its device id, without starting a browser or
 * reading the machine's own id. Everything it touches comes in through Settings: a folder of
 * assets, a spawn function that records the argument vector, and a machine id file. ScratchFolder
 * supplies real files and a real symbolic link, so path checks run against the file system. For
 * addresses, three results are compared: the return value, the recorded starts and the captured
 * log.
 */
#include "platform/sdl/SdlPlatform.h"

#include "engine/Debug.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using platform::SdlPlatform;
namespace fs = std::filesystem;

namespace {

// A scratch folder with an assets folder holding one page, a page beside it and a link from
// inside the assets to the outside one.
class ScratchFolder {
public:
    // The process id and test name keep test processes running side by side out of each other's
    // folders.
    ScratchFolder()
    {
        root = fs::temp_directory_path() / ("ringburst-sdl-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left, since create_symlink
        // fails if the link exists.
        fs::remove_all(root);
        fs::create_directories(root / "assets" / "pages");
        Write(root / "assets" / "pages" / "privacy.html", "<p>privacy</p>");
        Write(root / "outside.html", "<p>not ours</p>");
        // The target comes first, the link second. By its path the link lies within the assets,
        // but it resolves to a page outside them.
        fs::create_symlink(root / "outside.html", root / "assets" / "pages" / "link.html");
    }
    ~ScratchFolder() { fs::remove_all(root); }

    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    [[nodiscard]] std::string FileUrl(const fs::path& relative) const { return "file://" + (root / relative).string(); }

    fs::path root;
};

class OpenUrl : public ::testing::Test {
protected:
    // The spawn function captures the fixture, so the platform must not outlive it. With
    // `startSucceeds` false it acts as a browser that fails to start.
    SdlPlatform Platform(bool startSucceeds = true)
    {
        SdlPlatform::Settings settings;
        settings.assetsFolder = scratch.root / "assets";
        settings.spawn = [this, startSucceeds](const auto& argv) {
            // Recorded before the answer is given, so a failed start is counted too.
            started.push_back(argv);
            return startSucceeds;
        };
        return SdlPlatform(settings);
    }

    ScratchFolder scratch;
    std::vector<std::vector<std::string>> started;
    engine::LogCapture log;
};

TEST_F(OpenUrl, RefusesWhatIsNotAPlainWebAddressAndNeverQuotesItInTheLog)
{
    SdlPlatform platform = Platform();
    // Covers other schemes, characters with a meaning to a shell, white space and control
    // characters, malformed hosts and ports, and file addresses that leave the assets, are missing
    // or name a folder. The explicit length of 25 keeps the zero byte and the text after it;
    // without it the string would end at "example.com/".
    const std::vector<std::string> refused{
        "file:///etc/passwd",
        "javascript:alert(1)",
        "https://example.com/a;rm -rf ~",
        "http://x/$(id)",
        "https://example.com/`id`",
        "https://example.com/a|b",
        "https://" + std::string(100 * 1024, 'a') + ".com/",
        "ftp://x",
        "https://example.com/\nsecond-line",
        std::string("https://example.com/\0tail", 25),
        "https://exa mple.com/",
        "https://trusted.com@evil.example/",
        "https:///no-host",
        "https://-leading-dash.com/",
        "https://example.com:99999999/",
        "mailto:someone@example.com",
        "",
        scratch.FileUrl("outside.html"),
        scratch.FileUrl("assets/../outside.html"),
        scratch.FileUrl("assets/pages/link.html"),
        scratch.FileUrl("assets/pages/missing.html"),
        scratch.FileUrl("assets/pages"),
        "file:relative/privacy.html",
        "file:../outside.html",
        "file:pages/link.html",
        "file:pages",
    };
    for (const std::string& url : refused) {
        // Emptied for each address, so that the count of one line below belongs to this address
        // alone.
        log.Clear();
        EXPECT_FALSE(platform.OpenURL(url)) << url.substr(0, 80);
        ASSERT_EQ(log.lines().size(), 1u) << url.substr(0, 80);
        EXPECT_TRUE(log.Contains("refused to open an address")) << url.substr(0, 80);
        // The log names the scheme and the length, never the rest of the address.
        if (url.size() > 12) {
            EXPECT_EQ(log.lines()[0].find(url.substr(8)), std::string::npos) << log.lines()[0];
        }
    }
    // None of the refused addresses got as far as the spawn function.
    EXPECT_TRUE(started.empty());
}

TEST_F(OpenUrl, OpensWebAddressesAndAssetPagesWithAnArgumentVector)
{
    SdlPlatform platform = Platform();
    const std::string page = fs::canonical(scratch.root / "assets/pages/privacy.html").string();
    // The address given, and the one handed to the browser: a relative page of the assets folder
    // opens by its absolute address.
    const std::vector<std::pair<std::string, std::string>> accepted{
        {"HTTPS://ok", "HTTPS://ok"},
        {"https://example.com/privacy?lang=de&from=settings#top",
         "https://example.com/privacy?lang=de&from=settings#top"},
        {"http://localhost:8080/~user/page%20one.html", "http://localhost:8080/~user/page%20one.html"},
        {scratch.FileUrl("assets/pages/privacy.html"), scratch.FileUrl("assets/pages/privacy.html")},
        {scratch.FileUrl("assets/pages/../pages/privacy.html#section"),
         scratch.FileUrl("assets/pages/../pages/privacy.html#section")},
        {"file://localhost" + page, "file://localhost" + page},
        {"file:pages/privacy.html", "file://" + page},
        {"file:pages/../pages/privacy.html", "file://" + page},
    };
    for (const auto& [url, opened] : accepted) {
        started.clear();
        EXPECT_TRUE(platform.OpenURL(url)) << url;
        // The whole vector is compared: exactly one start, with the address as a single argument
        // of its own. Absolute addresses arrive unchanged, including "..", the fragment and the
        // capitals of "HTTPS".
        EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", opened}})) << url;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(OpenUrl, APageNamedRelativeToTheAssetsOpensByItsAbsoluteAddress)
{
    SdlPlatform platform = Platform();
    EXPECT_TRUE(platform.OpenURL("file:pages/privacy.html"));
    // The fragment is dropped when a relative page is turned into its absolute address, so both
    // calls record the same argument. An absolute file address keeps its fragment.
    EXPECT_TRUE(platform.OpenURL("file:pages/../pages/privacy.html#top"));
    const std::string page = "file://" + fs::canonical(scratch.root / "assets/pages/privacy.html").string();
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", page}, {"xdg-open", page}}));
    EXPECT_FALSE(platform.OpenURL("file:../outside.html"));
    EXPECT_FALSE(platform.OpenURL("file:pages/link.html")) << "a link out of the assets";
    EXPECT_EQ(started.size(), 2u);
}

TEST_F(OpenUrl, AddressesAtTheLengthLimitOpenAndOneMoreCharacterIsRefused)
{
    SdlPlatform platform = Platform();
    const std::string prefix = "https://example.com/";
    // The prefix takes 20 characters and the filler makes up the rest, so the address is exactly
    // MAX_LENGTH long and still opens.
    const std::string longest = prefix + std::string(platform::UrlGuard::MAX_LENGTH - prefix.size(), 'a');
    EXPECT_TRUE(platform.OpenURL(longest));
    EXPECT_FALSE(platform.OpenURL(longest + "a"));
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(OpenUrl, WithoutAnAssetsFolderNoFileAddressOpens)
{
    // The assets folder is left unset here. The page asked for below exists, so its absence is not
    // what makes the call fail.
    SdlPlatform::Settings settings;
    settings.spawn = [this](const auto& argv) {
        started.push_back(argv);
        return true;
    };
    SdlPlatform platform(settings);
    EXPECT_FALSE(platform.OpenURL(scratch.FileUrl("assets/pages/privacy.html")));
    EXPECT_TRUE(started.empty());
}

TEST_F(OpenUrl, ABrowserThatDoesNotStartIsLoggedAndAnswersFalse)
{
    SdlPlatform platform = Platform(false);
    EXPECT_FALSE(platform.OpenURL("https://example.com/"));
    // The start was attempted once and not repeated after the failure.
    EXPECT_EQ(started.size(), 1u);
    EXPECT_TRUE(log.Contains("could not start the browser"));
    EXPECT_FALSE(log.Contains("example.com"));
}

class DeviceId : public ::testing::Test {
protected:
    // Hashes with a fresh platform and a freshly written file, so no call depends on the one
    // before. No machine id means no file at all, while an empty string means an empty file.
    std::string IdFor(const std::string& salt, const std::optional<std::string>& machineId)
    {
        const fs::path file = scratch.root / "machine-id";
        // Removing a file that does not exist is not an error, which covers the first call.
        fs::remove(file);
        if (machineId) {
            ScratchFolder::Write(file, *machineId);
        }
        SdlPlatform::Settings settings;
        settings.deviceIdSalt = salt;
        settings.machineIdFile = file;
        return SdlPlatform(settings).DeviceId();
    }

    ScratchFolder scratch;
};

TEST_F(DeviceId, IsTheSha256OfTheSaltAndTheMachineIdNeverTheIdItself)
{
    const std::string machine = "0123456789abcdef0123456789abcdef";
    // Digests of salt + ":" + id worked out by an independent tool, at lengths around the
    // hash's 56- and 64-byte padding boundaries.
    struct Case {
        std::size_t saltLength;
        const char* digest;
    };
    // With ":" and the 32-character id, the salts give inputs of 55, 56, 64 and 120 bytes. SHA-256
    // needs nine bytes of padding at least, so 55 is the longest input that fits one 64-byte
    // block, and 56 already needs a second.
    for (const Case& c : std::vector<Case>{
             {22, "d3e4f7b682b2117e5a172fc5e1ff74784fe1e296d041eaf53ed24d9c46b40b01"},
             {23, "a528bc407ffa23a7a682199fb490ccd5698a0520c07ad86df41d6e71f213a50f"},
             {31, "f8638e4bccaf3037b92236bdba5fb748561f4c69a7b48312445bd83090b6e601"},
             {87, "74bcf73fcb007fd13766db34600d2f891b16d08d244463aa0b14a39c881f05a5"},
         }) {
        // The file ends in a newline that is not part of the hashed text.
        EXPECT_EQ(IdFor(std::string(c.saltLength, 'x'), machine + "\n"), c.digest) << c.saltLength;
    }
    const std::string id = IdFor("ringburst-device", machine + "\n");
    EXPECT_EQ(id, "8a8ae1fc7d5b16f21dbd6c546946f11dba1d8388916bf0018aa5db6a729abe67");
    EXPECT_EQ(id.find(machine), std::string::npos);
    // The same machine gets another id under another salt.
    EXPECT_NE(IdFor("another-salt", machine), id);
}

TEST_F(DeviceId, WithoutAMachineIdItIsStillAStableHashAndTheGapIsLogged)
{
    engine::LogCapture log;
    const std::string first = IdFor("ringburst-device", std::nullopt);
    EXPECT_EQ(first.size(), 64u);
    // Together with the length this means 64 lowercase hexadecimal digits, the form of a normal
    // id.
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(log.Contains("no machine id"));
    // An empty file counts as no machine id and gives the same hash as a missing one.
    EXPECT_EQ(IdFor("ringburst-device", ""), first);
}

} // namespace
