/*
 * Covers the life of the BVManager hub: it fills its managers, claims the static instance,
 * survives scene changes and removes any later hub. It also tracks launches and games, whose
 * counts live in PlayerPrefs and so outlast an engine, while the details of each game go to the
 * analytics session. The order of calls matters throughout, since a hub claims the instance when
 * it is built, a rejected one is checked after further frames, and a game has to be started before
 * it can be finished.
 */
#include "ServicesFixture.h"

#include "engine/Ref.h"
#include "engine/Resources.h"
#include "field/Game.h"

#include <nlohmann/json.hpp>

using namespace services_test;
using engine::PlayerPrefs;

namespace {

using HubTest = ServicesTest;

// Counts matching lines, not matches: a line that holds the fragment twice adds one.
int CountLines(const engine::LogCapture& log, const std::string& fragment)
{
    int n = 0;
    for (const std::string& line : log.lines()) {
        n += line.find(fragment) != std::string::npos ? 1 : 0;
    }
    return n;
}

TEST_F(HubTest, FillsItsManagersAndAnnouncesItself)
{
    engine::LogCapture log;
    BVManager* hub = BuildHub({});

    EXPECT_EQ(BVManager::instance.get(), hub);
    EXPECT_EQ(BaseManager::BVMANAGER.get(), hub);
    ASSERT_NE(hub->dataManager(), nullptr);
    ASSERT_NE(hub->abTestingManager(), nullptr);
    ASSERT_NE(hub->analyticsManager(), nullptr);
    ASSERT_NE(hub->requestManager(), nullptr);
    EXPECT_EQ(hub->requestManager()->bvManager(), hub);
    EXPECT_TRUE(log.Contains("BVManager : Initialize !"));
}

TEST_F(HubTest, ASecondHubDestroysItselfBeforeAnyOfItsManagersStarts)
{
    engine::LogCapture log;
    BVManager* first = BuildHub({});
    // A Ref tests false once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<BVManager> second(BuildHub({}));
    engine.Frames(2, 0.1f);

    EXPECT_EQ(BVManager::instance.get(), first);
    EXPECT_FALSE(second);
    EXPECT_EQ(engine.scene().roots().size(), 1u);
    // The rejected hub must not add to the launch count, or every scene that brings its own hub
    // would register as a new launch.
    EXPECT_EQ(BVManager::GetPlayerLaunchCount(), 1);
    EXPECT_EQ(CountLines(log, "BVManager : Initialize !"), 1);
    // Only the first hub's A/B manager started (it logs its sample when it starts).
    EXPECT_EQ(CountLines(log, "[AB Testing] : "), 1);
}

TEST_F(HubTest, SurvivesASceneLoadAndStaysTheOnlyHub)
{
    BVManager* hub = BuildHub({});
    engine.scene().CreateRoot("level");
    engine.Frame(0.1f);

    // The "level" root goes with the scene, so the one root left has to be the hub's.
    engine.UnloadScene();
    ASSERT_EQ(engine.scene().roots().size(), 1u);
    EXPECT_EQ(BVManager::instance.get(), hub);

    // The next scene brings its own hub, which goes.
    engine::Ref<BVManager> next(BuildHub({}));
    engine.Frame(0.1f);
    EXPECT_FALSE(next);
    EXPECT_EQ(BVManager::instance.get(), hub);
}

TEST_F(HubTest, CountsOneLaunchPerRun)
{
    for (int run = 1; run <= 3; ++run) {
        // Each pass is a separate app run with its own platform and engine; only PlayerPrefs
        // carries over, which takes the count through 1, 2 and 3. The platform is declared first
        // because the engine holds a pointer to it and has to be destroyed before it.
        platform::HeadlessPlatform runPlatform;
        engine::Engine runEngine(&runPlatform);
        BuildHub({});
        EXPECT_EQ(BVManager::GetPlayerLaunchCount(), run);
        EXPECT_EQ(BVManager::IsFirstTimeAppLaunched(), run == 1);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("BV_PLAYER_LAUNCH_COUNT"), 3);
}

TEST_F(HubTest, AcceptsStartsAndFinishesOnlyInStrictAlternation)
{
    BVManager* hub = BuildHub({});
    engine.Frame(0.25f);

    // A finish with no start is ignored.
    hub->OnGameFinished(false, 0);
    hub->OnGameStarted(5);
    EXPECT_TRUE(hub->HasGameStarted());
    // A second start while one runs changes nothing.
    hub->OnGameStarted(7);
    engine.Frame(0.25f);
    hub->OnGameFinished(true, 0);
    EXPECT_FALSE(hub->HasGameStarted());
    // A second finish is ignored too.
    hub->OnGameFinished(false, 0);

    // The count rises with each accepted start, not with finishes: it is 1 here although
    // OnGameStarted was called twice, and 2 below while level 6 is still running.
    EXPECT_EQ(PlayerPrefs::GetInt(BVManager::PLAYER_GAME_COUNT), 1);
    const auto session = nlohmann::json::parse(hub->analyticsManager()->GetSessionJson());
    ASSERT_EQ(session["games"].size(), 1u);
    EXPECT_EQ(session["games"][0]["level"], 5);
    EXPECT_EQ(session["games"][0]["status"], "WIN");
    EXPECT_EQ(session["nb_start"], 0);
    EXPECT_EQ(session["nb_win"], 1);
    EXPECT_EQ(session["nb_lose"], 0);

    hub->OnGameStarted(6);
    EXPECT_EQ(PlayerPrefs::GetInt(BVManager::PLAYER_GAME_COUNT), 2);
}

TEST_F(HubTest, GameComponentsReachTheHubThroughTheirBase)
{
    BVManager* hub = BuildHub({});
    // The game sits on a root of its own, so it cannot have found the hub through its parents.
    Brevane::Game* game = engine.scene().CreateRoot("Field")->AddComponent<Brevane::Game>();
    EXPECT_EQ(game->bvManager(), hub);
}

TEST_F(HubTest, LoadsTheConfigurationResourceWhenTheSceneSetsNone)
{
    auto asset = std::make_shared<engine::TextAsset>();
    asset->text = R"({"gameBvId": "from-resource"})";
    engine::Resources::Register<engine::TextAsset>(BVConfig::RESOURCE, asset);

    // The hub is assembled by hand because BuildHub takes a configuration, and this test needs a
    // hub that was given none.
    auto root = std::make_unique<engine::GameObject>("BVManager");
    auto* hub = root->AddComponent<BVManager>();
    engine.scene().AddRoot(std::move(root));
    // The hub has to have read the resource by now, since it is gone before the config is checked.
    // Removing it also keeps this test's settings from reaching later tests.
    engine::Resources::Unregister(BVConfig::RESOURCE);

    EXPECT_EQ(hub->config().gameBvId, "from-resource");
}

} // namespace
