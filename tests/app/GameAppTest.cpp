// A run of the game on a save in a folder it may not write.
#include "GameApp.h"

#include "engine/PlayerPrefs.h"
#include "engine/prefs/FilePermissionsEnforced.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progress/DataManager.h"
#include "services/ads/GdprManager.h"
#include "services/hub/BVManager.h"
#include "services/stores/BVDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Brevane::GameUtils::BVManager;

// Runs the game on a save it can read but not write. The fixture stores progress and privacy
// answers, detaches the static store and only then locks the folder. The game must read everything
// back from disk, keep later changes in memory, and write them once the folder is unlocked.
// Reopening the file at the end proves that last step.
class ReadOnlySave : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(engine::PlayerPrefs::OpenFile(dir / "prefs.db"));
        engine::PlayerPrefs::SetInt("LEVEL1", 5);
        engine::PlayerPrefs::SetInt("GDPR_VALIDATE1", 1);
        engine::PlayerPrefs::SetInt("GDPR_ANALYTICS1", 0);
        engine::PlayerPrefs::SetInt("GDPR_ADS1", 0);
        engine::PlayerPrefs::Save();
        // PlayerPrefs is static and shared with the app, so the fixture's store is detached and
        // the app has to open the save itself.
        engine::PlayerPrefs::Use(nullptr);
        // SQLite makes its journal beside the database, so a folder without write permission
        // blocks commits while reading still works.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    }
    void TearDown() override
    {
        // Files in a folder without write permission cannot be deleted, so the rights come back
        // first.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }

    const fs::path dir = fs::temp_directory_path() / ("ringburst-readonly-" + std::to_string(getpid()));
};

TEST_F(ReadOnlySave, IsReadPlayedOnFromMemoryWithEveryStoredAnswerAndWrittenOnceItCanBe)
{
    platform::HeadlessPlatform platform;
    GameApp app(platform, {.dataDir = dir, .memoryStore = false, .seed = 3, .configPath = {}, .configPatch = {}});
    {
        const FilePermissionsEnforced enforced;
        app.Start();
        for (int i = 0; i < 60; ++i) {
            app.engine().Frame(0.1f);
        }
        EXPECT_EQ(Brevane::DataManager::GetLevel(), 5) << "the stored progress";
        const BVManager* hub = BVManager::instance.get();
        ASSERT_NE(hub, nullptr);
        EXPECT_TRUE(hub->dataManager()->GetGdprValidate());
        EXPECT_FALSE(hub->dataManager()->GetGdprAnalytics()) << "the stored refusal";
        EXPECT_FALSE(hub->dataManager()->GetGdprAds());
        EXPECT_FALSE(hub->gdprManager()->isShown()) << "the question was answered";
        Brevane::DataManager::NextLevel();
        app.engine().Frame(0.1f);
        EXPECT_EQ(Brevane::DataManager::GetLevel(), 6) << "play goes on from memory";
    }
    // Once the folder can be written again, the next commit writes what memory holds.
    fs::permissions(dir, fs::perms::owner_all);
    app.engine().Frame(0.1f);
    app.Stop();
    // Detaches the app's store, so the checks below read the reopened file and not memory.
    engine::PlayerPrefs::Use(nullptr);
    ASSERT_TRUE(engine::PlayerPrefs::OpenFile(dir / "prefs.db"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL1"), 6);
    // The default of 1 differs from the stored 0, so a lost key would fail here.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GDPR_ANALYTICS1", 1), 0);
    engine::PlayerPrefs::Use(nullptr);
}

} // namespace
