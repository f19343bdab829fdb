// The privacy pages the settings open: one per platform, each in every shipped language, and the
// browser's free of the desktop's file paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened gives an empty string and no error, so callers must check for
// emptiness before trusting a search that finds nothing.
std::string Read(const std::string& name)
{
    std::ifstream in(std::filesystem::path(RINGBURST_ASSETS_DIR) / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PrivacyPages, EachPlatformsPageSpeaksEveryLanguageAndDescribesItsOwnStorage)
{
    const struct {
        const char* file;
        const char* names;
        const char* foreign;
    } pages[] = {
        {"privacy.html", "prefs.db", "IndexedDB"},
        {"privacy-web.html", "IndexedDB", "prefs.db"},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.file);
        const std::string text = Read(page.file);
        // Without this stop, a missing page would pass the search for foreign words below.
        ASSERT_FALSE(text.empty());
        for (const char* code : {"en", "fr", "es", "de", "ru"}) {
            // The match ends at the quote after the code, so more attributes may follow, but lang
            // must come first in the tag.
            EXPECT_NE(text.find(std::string("<section lang=\"") + code + "\""), std::string::npos) << code;
        }
        EXPECT_NE(text.find(page.names), std::string::npos);
        EXPECT_EQ(text.find(page.foreign), std::string::npos) << "describes the other platform";
    }
    // Known to be non-empty here, because the assertion in the loop would have left the test.
    const std::string web = Read("privacy-web.html");
    for (const char* desktopOnly : {"XDG_DATA_HOME", "--data-dir", ".local/share"}) {
        EXPECT_EQ(web.find(desktopOnly), std::string::npos) << desktopOnly;
    }
}

} // namespace
