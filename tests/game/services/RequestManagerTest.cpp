/*
 * Checks how posts are addressed, logged, delivered and failed, using servers on the loopback
 * address. Each case builds a hub under an engine, sends through the hub's `RequestManager`, then
 * steps frames, because completions arrive while frames run and not inside `SendPost`'s caller.
 * The server side shows what really left the process, and a log capture shows what was written
 * about it. Completions write to locals of the test, so a test must keep stepping until its
 * completion has run before it reads them.
 */
#include "LoopbackServers.h"
#include "ServicesFixture.h"

#include <chrono>
#include <optional>
#include <string>

using namespace services_test;
using namespace std::chrono;

namespace {

class RequestTest : public ServicesTest {
protected:
    // The scene owns the hub, so the returned pointer is valid only while the fixture's engine
    // lives. One frame runs first, so that start-up work is over before a test opens its log
    // capture or counts calls.
    RequestManager* CreateRequests(const BVConfig& config = {})
    {
        RequestManager* requests = BuildHub(config)->requestManager();
        engine.Frame(1.0f / 60.0f);
        return requests;
    }
};

struct Address {
    bool devMode;
    bool prod;
    const char* expected;
};

TEST_F(RequestTest, AddressesFollowTheDevelopmentSwitchUnlessProductionIsForced)
{
    BVConfig c;
    c.URL_PROD = "https://prod.invalid/v";
    c.URL_DEV = "http://127.0.0.1:3000/v";
    c.VERSION = 6;
    BVManager* hub = BuildHub(c);
    for (const Address a : {Address{false, false, "https://prod.invalid/v6/analytics/session"},
                            Address{false, true, "https://prod.invalid/v6/analytics/session"},
                            Address{true, false, "http://127.0.0.1:3000/v6/analytics/session"},
                            Address{true, true, "https://prod.invalid/v6/analytics/session"}}) {
        c.DEV_MODE = a.devMode;
        // The config is shared as const, so a change means putting a new object in place.
        // `make_shared` copies `c`, which leaves the loop free to alter it for the next case.
        hub->bvConfig = std::make_shared<const BVConfig>(c);
        EXPECT_EQ(RequestManager::GetUrlEmptyStatic("analytics/session", a.prod), a.expected)
            << "dev " << a.devMode << " prod " << a.prod;
    }
    // The loop leaves the hub with `DEV_MODE` true, so the development address here shows that
    // this call does not force production.
    EXPECT_EQ(hub->requestManager()->GetUrlEmpty("x"), "http://127.0.0.1:3000/v6/x");
}

TEST_F(RequestTest, APostDeliversItsBodyAndHandsTheAnswerToTheCompletionOnALaterFrame)
{
    RecordingServer server("pong");
    RequestManager* requests = CreateRequests();
    // Large enough to need many sends.
    const std::string sent = R"({"data":")" + std::string(300'000, 'x') + R"("})";
    std::string body = sent;
    int calls = 0;
    std::optional<std::string> answer;
    // The lambda holds references to `calls` and `answer`, which must therefore outlive the
    // request.
    requests->SendPost(server.base() + "6/echo", body, [&](const std::optional<std::string>& a) {
        ++calls;
        answer = a;
    });
    // Overwriting the caller's string before any frame runs proves that the request does not
    // depend on it: the server must still receive `sent`.
    body.assign("overwritten");
    EXPECT_EQ(calls, 0);

    ASSERT_TRUE(FramesUntil([&] { return calls > 0; }));
    EXPECT_EQ(answer, "pong");
    const auto posts = server.posts();
    // Stops the test here if the count is wrong, since `posts[0]` below would otherwise read past
    // the end of an empty list.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/v6/echo");
    EXPECT_EQ(posts[0].contentType, "application/json");
    EXPECT_EQ(posts[0].body, sent);
    EXPECT_EQ(requests->pendingCount(), 0u);
}

TEST_F(RequestTest, TheLogLineHidesTheDeviceKeyAndTheAdvertisingId)
{
    RecordingServer server;
    platform.deviceId = "device-secret-42";
    RequestManager* requests = CreateRequests();
    // The stored id differs from the "ad-secret-old" in the body's id field. That field can thus
    // only be hidden by its key, while the id inside the note can only be hidden by its value.
    BVManager::instance->dataManager()->SetAdvertisingId("ad-secret-7");
    // Opened after the hub has started, so that the count of exactly one line covers the post
    // alone.
    engine::LogCapture log;
    const std::string uri = server.base() + "6/analytics/session";
    const std::string body =
        R"({"device_key":"device-secret-42","device_advertising_id":"ad-secret-old","note":"ad-secret-7 on device-secret-42"})";
    requests->SendPost(uri, body, nullptr);

    // No frame has run yet, so the line must be written inside `SendPost`.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "[REQUEST][POST] " + uri +
                  R"( = {"device_key":"<hidden>","device_advertising_id":"<hidden>","note":"<hidden> on <hidden>"})");
    ASSERT_TRUE(FramesUntil([&] { return !server.posts().empty(); }));
    // Hiding applies to the log text only; the server gets the body unchanged.
    EXPECT_EQ(server.posts()[0].body, body);
}

// The address as configured, what of it may reach the log, and what must never.
struct LoggedAddress {
    const char* name;
    // Goes in front of the host when it starts with "http", and after the path otherwise.
    std::string suffix;
    // The start of the address expected in the log. Empty means that no exact line is expected,
    // only that `secret` and line breaks are absent.
    std::string logged;
    std::string secret;
    // Whether the post reaches the server, which here also decides whether the completion gets an
    // answer.
    bool sent;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const LoggedAddress& a, std::ostream* os) { *os << a.name; }
};

class RequestAddressLog : public RequestTest, public ::testing::WithParamInterface<LoggedAddress> {};

TEST_P(RequestAddressLog, NeverHoldsCredentialsOrALineBreak)
{
    RecordingServer server;
    RequestManager* requests = CreateRequests();
    engine::LogCapture log;
    const std::string host = server.base().substr(std::string("http://").size());
    const std::string uri = GetParam().suffix.starts_with("http") ? GetParam().suffix + host + "6/x"
                                                                  : server.base() + "6/x" + GetParam().suffix;
    // A starting value no server sends, so that a completion with no answer can be told from one
    // that has not run: an empty optional also differs from "unset".
    std::optional<std::string> answer = "unset";
    requests->SendPost(uri, "{}", [&](const std::optional<std::string>& a) { answer = a; });
    ASSERT_TRUE(FramesUntil([&] { return answer != "unset"; }));

    const std::string logged = GetParam().logged.empty() ? std::string() : GetParam().logged + host + "6/x";
    if (!logged.empty()) {
        EXPECT_TRUE(log.Contains("[REQUEST][POST] " + logged + " = {}"));
    }
    // Looks at every captured line, so an error line that repeats the address is held to the same
    // rule as the request line.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(GetParam().secret), std::string::npos) << line;
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
    EXPECT_EQ(!server.posts().empty(), GetParam().sent);
    EXPECT_EQ(answer.has_value(), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, RequestAddressLog,
    ::testing::Values(LoggedAddress{"UserAndPassword", "http://user:secret@", "http://<hidden>@", "secret", true},
                      LoggedAddress{"UserOnly", "http://token-user-77@", "http://<hidden>@", "token-user-77", true},
                      LoggedAddress{"LineFeed", "\n[REQUEST][POST] forged", "", "forged", false},
                      LoggedAddress{"CarriageReturn", "\r\nforged: 1", "", "forged", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
    const char* name;
    // Empty means that no server is started and the post goes to a closed port.
    std::optional<Fault> fault;
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class RequestFaultTest : public RequestTest, public ::testing::WithParamInterface<FaultCase> {};

// Each fault completes the request once with no answer, logs it, never holds a frame for the
// network and never tries again. The frame bound is far below the timeouts, so only a wait
// inside a frame can break it.
TEST_P(RequestFaultTest, CompletesOnceWithNoAnswerWithoutHoldingAFrame)
{
    std::optional<FaultyServer> server;
    int port = 0;
    if (GetParam().fault) {
        server.emplace(*GetParam().fault);
        port = server->port();
    } else {
        port = ClosedPort();
    }
    RequestManager* requests = CreateRequests();
    // Set before the post. Half a second lets the stalled case end well within the three seconds
    // the loop below allows.
    requests->connectTimeoutMs = 500;
    requests->totalTimeoutMs = 500;
    engine::LogCapture log;
    const std::string uri = "http://127.0.0.1:" + std::to_string(port) + "/v6/analytics/session";

    int calls = 0;
    std::optional<std::string> answer = "unset";
    requests->SendPost(uri, R"({"a":1})", [&](const std::optional<std::string>& a) {
        ++calls;
        answer = a;
    });
    EXPECT_EQ(calls, 0);

    // Frames until the completion, then some more: nothing else arrives.
    duration<double, std::milli> longest{0};
    const auto deadline = steady_clock::now() + seconds(3);
    // `after` advances only once a completion has been seen, so the loop runs until then and for
    // 30 frames more, in which a second completion would show up in `calls`. The deadline ends it
    // if none comes.
    for (int after = 0; after < 30 && steady_clock::now() < deadline; after += calls > 0 ? 1 : 0) {
        const auto before = steady_clock::now();
        engine.Frame(1.0f / 60.0f);
        // Times the frame alone; the sleep that follows is left out.
        longest = std::max(longest, duration<double, std::milli>(steady_clock::now() - before));
        std::this_thread::sleep_for(milliseconds(1));
    }

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_LT(longest.count(), 50.0);
    EXPECT_TRUE(log.Contains("[REQUEST][POST][ERROR] " + uri + " "));
    EXPECT_EQ(requests->pendingCount(), 0u);
    if (server) {
        EXPECT_EQ(server->accepted(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, RequestFaultTest,
                         ::testing::Values(FaultCase{"ConnectionRefused", std::nullopt},
                                           FaultCase{"Http500", Fault::Http500},
                                           FaultCase{"ConnectionReset", Fault::Reset},
                                           FaultCase{"ClosedWithoutReply", Fault::CloseWithoutReply},
                                           FaultCase{"Stalls", Fault::Stall}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RequestTest, AnHttpErrorIsReportedWithItsStatus)
{
    FaultyServer server(Fault::Http500);
    RequestManager* requests = CreateRequests();
    engine::LogCapture log;
    const std::string uri = "http://127.0.0.1:" + std::to_string(server.port()) + "/v6/x";
    bool done = false;
    requests->SendPost(uri, "{}", [&](const std::optional<std::string>&) { done = true; });
    ASSERT_TRUE(FramesUntil([&] { return done; }));
    EXPECT_TRUE(log.Contains("[REQUEST][POST][ERROR] " + uri + " HTTP status 500"));
}

TEST_F(RequestTest, QuitWaitsForPendingPostsOnlyABoundedTime)
{
    FaultyServer server(Fault::Stall);
    RequestManager* requests = CreateRequests();
    requests->SendPost("http://127.0.0.1:" + std::to_string(server.port()) + "/v6/x", "{}", nullptr);

    const auto before = steady_clock::now();
    engine.ApplicationQuit();
    const auto waited = duration_cast<milliseconds>(steady_clock::now() - before);

    // The lower bound shows that quitting does wait for the post, with 50 ms of slack for timing.
    EXPECT_GE(waited.count(), RequestManager::QUIT_WAIT_MS - 50);
    EXPECT_LT(waited.count(), 1000);
    // The stalled post is still counted after the wait: quitting gives up on it without completing
    // it.
    EXPECT_EQ(requests->pendingCount(), 1u);
}

TEST_F(RequestTest, AnotherSchemeIsRefused)
{
    RequestManager* requests = CreateRequests();
    bool done = false;
    std::optional<std::string> answer = "unset";
    requests->SendPost("file:///etc/hostname", "{}", [&](const std::optional<std::string>& a) {
        done = true;
        answer = a;
    });
    ASSERT_TRUE(FramesUntil([&] { return done; }));
    // A refused address is reported like a network fault, through the completion with no answer.
    EXPECT_EQ(answer, std::nullopt);
}

TEST(RequestAdvertisingId, IsStoredAtStartWhenNotEmpty)
{
    // Installed once, outside the loop, so that the three engines below act as three launches of
    // the game over one save.
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
    // The first launch has no id, the second stores one, and the third must not replace it with
    // its empty one.
    for (const char* id : {"", "ad-0001", ""}) {
        platform::HeadlessPlatform p;
        p.advertisingId = id;
        engine::Engine e(&p);
        BuildHub({});
        e.Frame(0.1f);
    }
    EXPECT_EQ(engine::PlayerPrefs::GetString("ADVERTISING_ID1"), "ad-0001");
}

} // namespace
