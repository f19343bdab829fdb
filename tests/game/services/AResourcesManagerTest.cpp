/*
 * Checks how resources are collected by path: numbered series, folder tables, JSON assets, and the
 * delayed release of unused ones. Each test registers small assets through the fixture, asks the
 * manager for them and compares both the result and the line it logs. The resource registry
 * outlives a single test, so the fixture remembers its paths and unregisters them at the end. The
 * sound tables and the short type names used in the log lines are checked last.
 */
#include "ServicesFixture.h"

#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "services/sound/SoundResourcesManager.h"
#include "services/stores/AResourcesManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace services_test;

namespace {

// The defaults stand in for keys the JSON leaves out, and unknown keys are ignored. A value of the
// wrong type still throws in the library, which is the case the WrongType asset brings about.
struct Level {
    std::string name;
    int rings = 0;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Level, name, rings)
};

/// Resources registered for one test and taken away after it.
class ResourcesTest : public ServicesTest {
protected:
    // A path left behind would turn up in the folder tables and counts of later tests.
    ~ResourcesTest() override
    {
        for (const std::string& path : _paths) {
            engine::Resources::Unregister(path);
        }
    }
    // Assets should be registered through here and not directly, or the destructor does not know
    // their paths.
    template <class T>
    void Add(const std::string& path, std::shared_ptr<T> asset)
    {
        engine::Resources::Register(path, std::move(asset));
        _paths.push_back(path);
    }
    // The asset takes the name derived from its path, as the folder tables key by name.
    void AddText(const std::string& path, const std::string& text)
    {
        Add(path, std::make_shared<engine::TextAsset>(engine::TextAsset{engine::Resources::NameOf(path), text}));
    }
    // Ten silent samples at a rate of 100 make a tenth of a second, enough for tests that look
    // only at names and load states.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name)
    {
        return std::make_shared<engine::AudioClip>(name, engine::AudioClip::Data{1, 100, std::vector<float>(10)});
    }
    // The manager is made on first use, so a test can register its assets before one exists. The
    // scene owns it and the fixture keeps only a pointer.
    Brevane::AResourcesManager& Manager()
    {
        if (_manager == nullptr) {
            _manager = engine.scene().CreateRoot("Resources")->AddComponent<Brevane::AResourcesManager>();
        }
        return *_manager;
    }

private:
    std::vector<std::string> _paths;
    Brevane::AResourcesManager* _manager = nullptr;
};

TEST_F(ResourcesTest, ASeriesStopsAtTheFirstMissingNumber)
{
    // Number 3 is left out on purpose, so Item4 exists but lies behind the gap.
    for (const char* path : {"Series/Item0", "Series/Item1", "Series/Item2", "Series/Item4"}) {
        AddText(path, path);
    }
    engine::LogCapture log;

    const auto fromZero = Manager().LoadIterator<engine::TextAsset>("Series/Item", 0);
    ASSERT_EQ(fromZero.size(), 3u);
    EXPECT_EQ(fromZero[2]->text, "Series/Item2");
    EXPECT_TRUE(log.Contains("[Series/Item] : 3 TextAsset load !"));

    // Starting at 1 finds Item1 and Item2. Starting at 3 hits the gap at once and gives an empty
    // series, although Item4 is there.
    EXPECT_EQ(Manager().LoadIterator<engine::TextAsset>("Series/Item", 1).size(), 2u);
    EXPECT_TRUE(Manager().LoadIterator<engine::TextAsset>("Series/Item", 3).empty());
    EXPECT_TRUE(log.Contains("[Series/Item] : 0 TextAsset load !"));
    // Another type at the same paths is another series.
    EXPECT_TRUE(Manager().LoadIterator<engine::AudioClip>("Series/Item", 0).empty());
}

TEST_F(ResourcesTest, AFolderTableKeysEachResourceOfItsTypeByName)
{
    Add("Folder/Pop", Clip("Pop"));
    Add("Folder/Ding", Clip("Ding"));
    // Two entries must stay out of the table: this one has another type, and Deep sits one folder
    // further down. That leaves Pop and Ding.
    AddText("Folder/Notes", "not a clip");
    Add("Folder/Inner/Deep", Clip("Deep"));
    engine::LogCapture log;

    const auto table = Manager().LoadDictionary<engine::AudioClip>("Folder");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("Pop")->name(), "Pop");
    EXPECT_EQ(table.at("Ding")->name(), "Ding");
    EXPECT_TRUE(log.Contains("[Folder] : 2 AudioClip load !"));
    EXPECT_TRUE(Manager().LoadDictionary<engine::AudioClip>("Nowhere").empty());
}

TEST_F(ResourcesTest, AJsonAssetIsMappedAndAMissingOrBrokenOneIsNone)
{
    AddText("Data/Level", R"({"name":"spiral","rings":4,"extra":true})");
    // This text is not valid JSON, while the next one parses but has a string where a number
    // belongs. Both failures must end in an empty result and not in an exception that reaches the
    // caller.
    AddText("Data/Broken", R"({"name":"spiral",)");
    AddText("Data/WrongType", R"({"name":"spiral","rings":"four"})");
    engine::LogCapture log;

    const auto level = Manager().LoadJson<Level>("Data/Level");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "spiral");
    EXPECT_EQ(level->rings, 4);

    EXPECT_FALSE(Manager().LoadJson<Level>("Data/Missing"));
    EXPECT_TRUE(log.Contains("[ JSON: Data/Missing not found !"));
    EXPECT_FALSE(Manager().LoadJson<Level>("Data/Broken"));
    EXPECT_FALSE(Manager().LoadJson<Level>("Data/WrongType"));
    EXPECT_TRUE(log.Contains("[ JSON: Data/WrongType does not fit its type"));
    EXPECT_FALSE(log.Contains("four")) << "the text itself stays out of the log";
}

TEST_F(ResourcesTest, ReleaseRequestsOfOneFrameMakeOneReleaseOnTheNextUpdate)
{
    int loads = 0;
    // The clip is built from a loader function, so its data can be dropped and fetched again
    // later. Nothing plays it, which makes it a candidate for release.
    Add("Release/Orphan", std::make_shared<engine::AudioClip>("Orphan", [&loads]() {
            ++loads;
            return std::optional(engine::AudioClip::Data{1, 100, std::vector<float>(10)});
        }));
    engine::Resources::Load<engine::AudioClip>("Release/Orphan")->LoadAudioData();
    Brevane::AResourcesManager& manager = Manager();
    // A frame passes before the log is captured, so the manager's first update is over when the
    // requests come in.
    engine.Frame(0.1f);
    engine::LogCapture log;

    manager.UnloadUnusedAssets();
    manager.UnloadUnusedAssets();
    manager.UnloadUnusedAssets();
    EXPECT_EQ(engine::Resources::Load<engine::AudioClip>("Release/Orphan")->loadState(),
              engine::AudioClip::LoadState::Loaded)
        << "nothing is released within the call";

    engine.Frame(0.1f);
    EXPECT_EQ(engine::Resources::Load<engine::AudioClip>("Release/Orphan")->loadState(),
              engine::AudioClip::LoadState::Unloaded);
    // One more frame shows that the request was used up: the count below would be 2 if the release
    // ran again.
    engine.Frame(0.1f);
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.starts_with("[Resources] unused assets released"); }),
              1);
}

TEST_F(ResourcesTest, TheDevelopmentCheckWarnsOnlyOnAWrongCount)
{
    Add("Check/A", Clip("A"));
    Add("Check/B", Clip("B"));
    engine::LogCapture log;
    Manager().DebugCheckNbResources<engine::AudioClip>("Check", 2);
    // A matching count must log nothing at all, so the whole log is checked and not just one line.
    EXPECT_TRUE(log.lines().empty());
    Manager().DebugCheckNbResources<engine::AudioClip>("Check", 3);
    EXPECT_TRUE(log.Contains("[Check] : 2 AudioClip found, 3 expected"));
}

TEST_F(ResourcesTest, TheSoundTablesHoldTheEffectsAndMusicFolders)
{
    // Both clips are registered before the component is added, because the tables are read
    // straight afterwards without a frame in between.
    Add("Sounds/Effects/TestPop", Clip("TestPop"));
    Add("Sounds/Musics/TestLoop", Clip("TestLoop"));
    auto* sounds = engine.scene().CreateRoot("Sounds")->AddComponent<SoundResourcesManager>();
    EXPECT_EQ(sounds->effects.count("TestPop"), 1u);
    EXPECT_EQ(sounds->musics.count("TestLoop"), 1u);
    EXPECT_EQ(sounds->effects.count("TestLoop"), 0u);
}

TEST(ResourceTypeName, DropsNamespacesButNotTemplateArguments)
{
    EXPECT_EQ(Brevane::AResourcesManager::ShortTypeName(typeid(engine::AudioClip)), "AudioClip");
    EXPECT_EQ(Brevane::AResourcesManager::ShortTypeName(typeid(int)), "int");
    // Only the outer namespace is cut. Cutting at the last pair of colons would leave "Sprite>"
    // here.
    EXPECT_EQ(Brevane::AResourcesManager::ShortTypeName(typeid(std::shared_ptr<engine::Sprite>)),
              "shared_ptr<engine::Sprite>");
}

} // namespace
