/*
 * Plays short sessions on a hub that posts to a loopback server, then parses the JSON that arrives
 * and checks its shape and numbers. Starts, finishes and events collect in the current session;
 * sending the app to the background or quitting ends the session and posts it, and coming back
 * opens a new one. Posting depends on the stored consent, which the fixture grants and two tests
 * take away. Time moves only by frames the tests run, so the expected playtimes are exact.
 */
#include "LoopbackServers.h"
#include "ServicesFixture.h"

#include "engine/Time.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace services_test;
using Json = nlohmann::ordered_json;

namespace {

// `ordered_json` keeps keys in document order, so comparing this list checks the order of the
// fields as well as their presence.
std::vector<std::string> Keys(const Json& object)
{
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

// Frames of a quarter second: exact in binary, so playtimes come out in whole milliseconds.
constexpr float FRAME = 0.25f;

class AnalyticsTest : public ServicesTest {
protected:
    AnalyticsTest()
    {
        BVConfig c;
        c.gameBvId = "game-key-1";
        // Development mode selects the other address, the recording server's. A post sent here
        // instead would never show up in `server.posts()`.
        c.URL_PROD = "http://127.0.0.1:9/v";
        c.URL_DEV = server.base();
        c.DEV_MODE = true;
        hub = BuildHub(c);
        analytics = hub->analyticsManager();
        // The player has answered the consent question with the stored defaults.
        hub->dataManager()->SetGdprValidate();
        // The managers start: the first session begins at 0.25 s of game time.
        engine.Frame(FRAME);
    }

    /// Sends the app to the background and returns the documents received for it.
    std::vector<Json> Background(std::size_t expected = 1)
    {
        engine.ApplicationPause(true);
        // Frames keep running until the posts have arrived. `expected` counts all posts since the
        // test began, not just those of this call, and surplus ones are returned too, so callers
        // check the size.
        EXPECT_TRUE(FramesUntil([&] { return server.posts().size() >= expected; }));
        std::vector<Json> documents;
        for (const auto& post : server.posts()) {
            EXPECT_EQ(post.path, "/v6/analytics/session");
            EXPECT_EQ(post.contentType, "application/json");
            documents.push_back(Json::parse(post.body));
        }
        return documents;
    }

    RecordingServer server;
    BVManager* hub = nullptr;
    AnalyticsManager* analytics = nullptr;
};

// Game 5 runs for 4 frames, 1000 ms. Game 6 runs for 2 frames, then 4 with the clock stopped, then
// 2 more, which is also 1000 ms, so the session totals 2000 ms.
TEST_F(AnalyticsTest, ReportsAWonGameAndTheOneStillRunningWhenTheAppGoesToTheBackground)
{
    hub->OnGameStarted(5);
    engine.Frames(4, FRAME);
    hub->OnGameFinished(true, 0);
    hub->OnGameStarted(6);
    engine.Frames(2, FRAME);
    // A paused game clock (a rewarded video) adds no playtime.
    engine::Time::SetTimeScale(0);
    engine.Frames(4, FRAME);
    engine::Time::SetTimeScale(1);
    engine.Frames(2, FRAME);

    const std::vector<Json> documents = Background();
    ASSERT_EQ(documents.size(), 1u);
    const Json& doc = documents[0];
    EXPECT_EQ(Keys(doc), (std::vector<std::string>{"device_key", "device_platform", "device_advertising_id", "game_key",
                                                   "game_version", "game_ab_testing", "session"}));
    EXPECT_EQ(doc["device_key"], "headless-device");
    // The type is checked apart from the value because the JSON library treats 0 and 0.0 as equal.
    EXPECT_TRUE(doc["device_platform"].is_number_integer());
    EXPECT_EQ(doc["device_platform"], 0);
    EXPECT_EQ(doc["device_advertising_id"], "");
    EXPECT_EQ(doc["game_key"], "game-key-1");
    EXPECT_EQ(doc["game_version"], platform.AppVersion());
    EXPECT_EQ(doc["game_ab_testing"], "");

    const Json& session = doc["session"];
    EXPECT_EQ(Keys(session),
              (std::vector<std::string>{"key", "nb_start", "nb_win", "nb_lose", "playtime", "events", "games"}));
    EXPECT_TRUE(std::regex_match(session["key"].get<std::string>(),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    // Two games were started, but this counts those still in the START state; game 5 has moved on
    // to `nb_win`.
    EXPECT_EQ(session["nb_start"], 1);
    EXPECT_EQ(session["nb_win"], 1);
    EXPECT_EQ(session["nb_lose"], 0);
    EXPECT_TRUE(session["playtime"].is_number_integer());
    EXPECT_EQ(session["playtime"], 2000);
    EXPECT_TRUE(session["events"].is_object());
    EXPECT_TRUE(session["events"].empty());

    const Json& games = session["games"];
    ASSERT_EQ(games.size(), 2u);
    for (const Json& game : games) {
        EXPECT_EQ(Keys(game), (std::vector<std::string>{"level", "score", "status", "playtime"}));
        EXPECT_TRUE(game["level"].is_number_integer());
        // The score must stay a floating-point number in the document even when it is zero.
        EXPECT_TRUE(game["score"].is_number_float());
        EXPECT_TRUE(game["status"].is_string());
        EXPECT_TRUE(game["playtime"].is_number_integer());
    }
    EXPECT_EQ(games[0]["level"], 5);
    EXPECT_EQ(games[0]["status"], "WIN");
    EXPECT_EQ(games[0]["playtime"], 1000);
    EXPECT_EQ(games[1]["level"], 6);
    EXPECT_EQ(games[1]["status"], "START");
    EXPECT_EQ(games[1]["score"], 0.0);
    EXPECT_EQ(games[1]["playtime"], 1000);

    // The game was cut by the session's end: its late finish is not recorded anywhere.
    hub->OnGameFinished(true, 0);
    // Going to the background closed the session and no new one has begun, so there is nothing to
    // attach the finish to.
    EXPECT_EQ(analytics->GetSessionJson(), "null");
}

TEST_F(AnalyticsTest, ALongSessionIsWrittenOnlyWhenItEndsAndCarriesEveryGame)
{
    // Hours of play in one session: a level adds its game to the record and nothing else; the
    // record is neither logged, nor written, nor sent while the session lasts.
    constexpr int GAMES = 2000;
    engine::LogCapture log;
    for (int level = 1; level <= GAMES; ++level) {
        hub->OnGameStarted(level);
        engine.Frames(1, FRAME);
        // Every third level is lost: of 2000 games, 666 are lost and 1334 won.
        hub->OnGameFinished(level % 3 != 0, 0);
    }
    // Checked before the app goes to the background, since that is what ends the session and sends
    // it.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(hub->requestManager()->pendingCount(), 0u);
    EXPECT_TRUE(server.posts().empty());

    const std::vector<Json> documents = Background();
    ASSERT_EQ(documents.size(), 1u);
    const Json& session = documents[0]["session"];
    EXPECT_EQ(session["nb_win"], GAMES - GAMES / 3);
    EXPECT_EQ(session["nb_lose"], GAMES / 3);
    const Json& games = session["games"];
    ASSERT_EQ(games.size(), static_cast<std::size_t>(GAMES));
    for (int i = 0; i < GAMES; ++i) {
        // Assertions stop at the first wrong game instead of reporting up to 2000 failures.
        ASSERT_EQ(games[i]["level"], i + 1);
        ASSERT_EQ(games[i]["status"], (i + 1) % 3 != 0 ? "WIN" : "LOSE");
        ASSERT_EQ(games[i]["playtime"], 250);
    }
}

TEST_F(AnalyticsTest, ASessionWithoutGamesIsStillReported)
{
    engine.Frames(2, FRAME);
    const std::vector<Json> documents = Background();
    ASSERT_EQ(documents.size(), 1u);
    const Json& session = documents[0]["session"];
    EXPECT_TRUE(session["games"].is_array());
    EXPECT_TRUE(session["games"].empty());
    // Just the two frames run here count. The fixture's own frame is left out because the session
    // begins at its end.
    EXPECT_EQ(session["playtime"], 500);
    EXPECT_EQ(session["nb_start"], 0);
}

TEST_F(AnalyticsTest, CountsRewardedVideoEvents)
{
    analytics->AddEvent("rewarded_show");
    analytics->AddEvent("rewarded_click");
    analytics->AddEvent("rewarded_show");
    const std::vector<Json> documents = Background();
    ASSERT_EQ(documents.size(), 1u);
    // Equality on `ordered_json` depends on key order, so this also expects click before show,
    // although a show was added first.
    EXPECT_EQ(documents[0]["session"]["events"], Json::parse(R"({"rewarded_click":1,"rewarded_show":2})"));
}

TEST_F(AnalyticsTest, SendsNothingWithoutAnalyticsConsent)
{
    // The consent question stays answered from the fixture; only the analytics choice is
    // withdrawn.
    hub->dataManager()->SetGdprAnalytics(false);
    hub->OnGameStarted(1);
    engine::LogCapture log;
    engine.ApplicationPause(true);
    // Read straight after the pause, before any frame could complete a request and empty the
    // queue.
    EXPECT_EQ(hub->requestManager()->pendingCount(), 0u);
    EXPECT_FALSE(log.Contains("[REQUEST][POST]"));
    // Gives a stray post 2.5 s of frames to reach the server before the check.
    engine.Frames(10, FRAME);
    EXPECT_TRUE(server.posts().empty());
}

// An absent analytics consent reads as yes; that must not count before the player answered.
TEST_F(AnalyticsTest, SendsNothingBeforeTheConsentQuestionIsAnswered)
{
    // Undoes the answer stored by the fixture. The two assertions below confirm the case under
    // test: no answer yet, while analytics consent already reads as yes.
    engine::PlayerPrefs::DeleteKey("GDPR_VALIDATE1");
    ASSERT_FALSE(hub->dataManager()->GetGdprValidate());
    ASSERT_TRUE(hub->dataManager()->GetGdprAnalytics());
    hub->OnGameStarted(1);
    engine.ApplicationPause(true);
    engine.Frames(10, FRAME);
    engine.ApplicationPause(false);
    // Leaving, returning and quitting are all exercised, so neither the first session nor the one
    // after the return may be sent.
    engine.ApplicationQuit();
    EXPECT_EQ(hub->requestManager()->pendingCount(), 0u);
    EXPECT_TRUE(server.posts().empty());
}

TEST_F(AnalyticsTest, EachReturnFromTheBackgroundStartsANewSession)
{
    engine.Frames(2, FRAME);
    engine.ApplicationPause(true);
    // Time in the background is not played.
    engine.Frames(8, FRAME);
    engine.ApplicationPause(false);
    hub->OnGameStarted(2);
    engine.Frames(1, FRAME);
    hub->OnGameFinished(false, 12.5f);

    // The first session was posted at the earlier pause, so two posts are expected in total.
    std::vector<Json> documents = Background(2);
    ASSERT_EQ(documents.size(), 2u);
    // Each session goes out on its own request, so on a busy machine the second may reach the
    // server first: the first session is the one that held no game.
    std::sort(documents.begin(), documents.end(),
              [](const Json& a, const Json& b) { return a["session"]["games"].size() < b["session"]["games"].size(); });
    EXPECT_NE(documents[0]["session"]["key"], documents[1]["session"]["key"]);
    EXPECT_TRUE(documents[0]["session"]["games"].empty());
    const Json& second = documents[1]["session"];
    // One frame of play; the 2 s spent in the background belong to neither session.
    EXPECT_EQ(second["playtime"], 250);
    EXPECT_EQ(second["nb_lose"], 1);
    // The lost game has left the START state, so it no longer counts as started.
    EXPECT_EQ(second["nb_start"], 0);
    EXPECT_EQ(second["games"][0]["status"], "LOSE");
    EXPECT_EQ(second["games"][0]["score"], 12.5);
}

TEST_F(AnalyticsTest, QuittingPostsTheSessionBeforeTheAppCloses)
{
    hub->OnGameStarted(3);
    engine.ApplicationQuit();
    // No frame runs after quitting: the post went out during the quit.
    const auto posts = server.posts();
    ASSERT_EQ(posts.size(), 1u);
    // The game was still running at the quit and is reported all the same.
    EXPECT_EQ(Json::parse(posts[0].body)["session"]["games"][0]["level"], 3);
}

// Talks to the analytics manager directly and reads the session while it is still open, so nothing
// needs to be posted. Starting game 2 neither finishes nor drops game 1: both count as started,
// with 500 ms and 0 ms of playtime.
TEST_F(AnalyticsTest, TwoStartsWithoutAFinishKeepTheFirstGameStarted)
{
    analytics->OnGameStarted(1);
    engine.Frames(2, FRAME);
    analytics->OnGameStarted(2);
    const Json session = Json::parse(analytics->GetSessionJson());
    EXPECT_EQ(session["nb_start"], 2);
    EXPECT_EQ(session["games"][0]["status"], "START");
    EXPECT_EQ(session["games"][0]["playtime"], 500);
    EXPECT_EQ(session["games"][1]["playtime"], 0);
}

// Needs no hub because the generator is static. The pattern fixes the version digit at 4 and the
// variant digit to 8, 9, a or b.
TEST(AnalyticsGuid, IsVersionFourAndNeverRepeats)
{
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string guid = AnalyticsManager::CreateGUIDV4();
        ASSERT_TRUE(std::regex_match(guid, form)) << guid;
        seen.insert(guid);
    }
    // A set drops duplicates, so a single repeat among the 1000 would make it smaller.
    EXPECT_EQ(seen.size(), 1000u);
}

} // namespace
