/*
 * Builds small folder trees on disk and checks which assets folder is found from the folder of the
 * binary. Each case places the configuration file in different folders, and the search must accept
 * only a folder that holds it.
 */
#include "GameApp.h"

#include "engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A tree of folders; every folder named in `withConfig` holds a configuration file.
void MakeTree(const TempFolder& root, const std::vector<std::string>& folders,
              const std::vector<std::string>& withConfig)
{
    for (const std::string& folder : folders) {
        std::filesystem::create_directories(root / folder);
    }
    for (const std::string& folder : withConfig) {
        // Does nothing if the folder already exists, so a folder may be in both lists.
        std::filesystem::create_directories(root / folder);
        std::ofstream(root / folder / "BVConfigData.json") << "{}";
    }
}

TEST(GameAppAssets, FoundFromTheBinaryFolderInstalledFirstThenTheSourceTree)
{
    struct Case {
        const char* what;
        std::vector<std::string> withConfig;
        std::string expected; // relative to the root; empty: none found
    };
    const std::vector<Case> cases = {
        {"installed: share/ringburst beside bin/", {"pkg/share/ringburst", "assets"}, "pkg/share/ringburst"},
        {"a build inside its source tree", {"assets"}, "assets"},
        {"the nearest source tree wins", {"assets", "pkg/assets"}, "pkg/assets"},
        {"an assets folder without the configuration is not the game's", {}, ""},
    };
    for (const Case& c : cases) {
        TempFolder root;
        // All four folders exist in every case and only the configuration file moves, so a search
        // that looked at folder names alone would fail the last case.
        MakeTree(root, {"pkg/bin", "pkg/share/ringburst", "assets", "pkg/assets"}, c.withConfig);
        const std::filesystem::path found = GameApp::AssetsFolderFor(root / "pkg/bin");
        if (c.expected.empty()) {
            EXPECT_TRUE(found.empty()) << c.what << ": " << found;
        } else {
            // Compares the file system entries, not the spelling, so a result written with ".." or
            // through a link still matches.
            EXPECT_TRUE(std::filesystem::equivalent(found, root / c.expected)) << c.what << ": " << found;
        }
    }
}

TEST(GameAppAssets, NoBinaryFolderFindsNothing) { EXPECT_TRUE(GameApp::AssetsFolderFor({}).empty()); }

} // namespace
