/*
 * Collects what happens during a session and hands it to the request manager as one JSON document
 * when the session ends. Start copies the identity fields, then opens a session; game and event
 * calls change that session in memory, opening one if none is there. Pausing or quitting closes
 * it: the playtimes are filled in, the document is built and possibly posted, and the session is
 * dropped. The index of the running game points into the current session, so the two are cleared
 * together.
 */
#include "services/analytics/AnalyticsManager.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "services/analytics/RequestManager.h"
#include "services/hub/BVManager.h"
#include "services/stores/BVDataManager.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <random>

namespace Brevane::GameUtils {
namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const GameData& game)
{
    Json j = Json::object();
    j["level"] = game.level;
    j["score"] = game.score;
    j["status"] = game.status;
    j["playtime"] = game.playtime;
    return j;
}

Json ToJson(const SessionData& session)
{
    // Both containers are created with their type because a default Json is null; a session
    // without events or games thus reports an empty object and an empty array.
    Json events = Json::object();
    for (const auto& [name, count] : session.events) {
        events[name] = count;
    }
    Json games = Json::array();
    for (const GameData& game : session.games) {
        games.push_back(ToJson(game));
    }
    Json j = Json::object();
    j["key"] = session.key;
    j["nb_start"] = session.nb_start;
    j["nb_win"] = session.nb_win;
    j["nb_lose"] = session.nb_lose;
    j["playtime"] = session.playtime;
    j["events"] = std::move(events);
    j["games"] = std::move(games);
    return j;
}

Json ToJson(const std::optional<SessionData>& session) { return session ? ToJson(*session) : Json(nullptr); }

// Text that is not valid UTF-8 (an odd device id) is replaced rather than thrown at.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Read in double precision, so hours of play keep millisecond accuracy.
double Now() { return engine::Engine::Current().clock().time; }

} // namespace

void AnalyticsManager::Start()
{
    const BVManager* hub = bvManager();
    RequestManager* requests = hub != nullptr ? hub->requestManager() : nullptr;
    assert(requests != nullptr && "the analytics needs the hub's request manager");
    _appData.device_key = engine::Engine::Current().platform().DeviceId();
    _appData.game_version = engine::Engine::Current().platform().AppVersion();
    // Without a request manager a build without asserts keeps the defaults of these four fields
    // and still opens a session.
    if (requests != nullptr) {
        _appData.device_platform = static_cast<int>(requests->GetDevicePlatform());
        _appData.device_advertising_id = requests->GetAdvertisingId();
        _appData.game_key = requests->GetGameKey();
        _appData.game_ab_testing = requests->GetGameAbTesting();
    }
    StartSession();
    _onStart = true;
}

void AnalyticsManager::OnApplicationPause(bool paused)
{
    // A pause or return that arrives before Start is ignored, because the identity fields are not
    // filled yet.
    if (!_onStart) {
        return;
    }
    if (paused) {
        EndSession();
    } else {
        StartSession();
    }
}

void AnalyticsManager::OnApplicationQuit()
{
    // A quit that follows a pause finds no session and posts nothing. Otherwise the report still
    // gets time to leave: the request manager waits for pending posts in its own quit handler, and
    // after that within SendPost itself.
    BaseManager::OnApplicationQuit();
    EndSession();
}

SessionData& AnalyticsManager::Session()
{
    // The start time is taken together with the key, so a session opened early by a game or an
    // event measures its playtime from that moment.
    if (!_appData.session) {
        _appData.session.emplace();
        _appData.session->key = CreateGUIDV4();
        _sessionPlaytime = Now();
    }
    return *_appData.session;
}

void AnalyticsManager::StartSession()
{
    Session();
    LogDebugSession();
}

void AnalyticsManager::EndSession()
{
    if (!_appData.session) {
        return;
    }
    SessionData& session = *_appData.session;
    session.playtime = GetPlaytime(_sessionPlaytime);
    // A game still running is reported with its time so far and the status "START".
    if (_gameD) {
        session.games[*_gameD].playtime = GetPlaytime(_gamePlaytime);
    }

    const BVManager* hub = bvManager();
    const BVDataManager* data = hub != nullptr ? hub->dataManager() : nullptr;
    RequestManager* requests = hub != nullptr ? hub->requestManager() : nullptr;
    assert(data != nullptr && requests != nullptr && "the analytics needs the hub's data and request managers");
    // Nothing is sent before the player answered the consent question (an absent answer reads
    // as yes, which must not count as one), nor without a readable consent, nor for a bot's play.
    if (SEND_REPORTS && data != nullptr && requests != nullptr && data->GetGdprValidate() && data->GetGdprAnalytics()) {
        // The document is built while the session still exists; after the reset below, "session"
        // would be null. With a null completion nobody is told the outcome of the post.
        requests->SendPost(requests->GetUrlEmpty(SESSION_PATH), GetAppJson(), nullptr);
    }
    // The session is dropped whether or not it was posted, so play without consent is not carried
    // into a later report. The game index goes with it, since it would point into a list that no
    // longer exists; a finish arriving afterwards is ignored.
    _appData.session.reset();
    _gameD.reset();
}

void AnalyticsManager::OnGameStarted(int level)
{
    SessionData& session = Session();
    // A game still open when the next one starts is closed here with its time so far; its status
    // stays "START" and it remains counted in nb_start.
    if (_gameD) {
        session.games[*_gameD].playtime = GetPlaytime(_gamePlaytime);
    }
    GameData game;
    game.level = level;
    session.games.push_back(std::move(game));
    // An index rather than a pointer, as a later push_back may move the games in memory.
    _gameD = session.games.size() - 1;
    _gamePlaytime = Now();
    ++session.nb_start;
    LogDebugSession();
}

void AnalyticsManager::OnGameFinished(bool win, float score)
{
    // A finish without a running game changes nothing, which also keeps a second finish of the
    // same game from being counted.
    if (!_gameD || !_appData.session) {
        return;
    }
    SessionData& session = *_appData.session;
    GameData& game = session.games[*_gameD];
    game.score = score;
    game.playtime = GetPlaytime(_gamePlaytime);
    // nb_start holds the games started but not finished: after three starts, one win and one loss
    // it is 1, with nb_win and nb_lose at 1 each.
    --session.nb_start;
    if (win) {
        game.status = "WIN";
        ++session.nb_win;
    } else {
        game.status = "LOSE";
        ++session.nb_lose;
    }
    _gameD.reset();
    LogDebugSession();
}

void AnalyticsManager::AddEvent(const std::string& key)
{
    // A key not seen before in this session starts from 0, so its first event makes it 1.
    ++Session().events[key];
    LogDebugSession();
}

std::string AnalyticsManager::CreateGUIDV4()
{
    // The operating system's random source: keys of different installs must not collide.
    std::random_device source;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = source();
        for (std::size_t k = 0; k < 4; ++k) {
            // Spreads a 32-bit word over four bytes, lowest first: 0x11223344 gives 44, 33, 22,
            // 11. Four words fill the 16 bytes.
            bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
        }
    }
    // The high four bits become 4 and the low four stay random: 0xab turns into 0x4b, so the third
    // group of the text starts with "4". In the line below the top two bits become 10, so 0xff
    // turns into 0xbf and the fourth group starts with 8, 9, a or b.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// Subtracts in double and converts last: from 10.0 to 12.5 seconds gives 2500. The int holds a
// little over 24 days of milliseconds.
int AnalyticsManager::GetPlaytime(double t) { return static_cast<int>((Now() - t) * 1000.0); }

std::string AnalyticsManager::GetAppJson() const
{
    Json j = Json::object();
    j["device_key"] = _appData.device_key;
    j["device_platform"] = _appData.device_platform;
    j["device_advertising_id"] = _appData.device_advertising_id;
    j["game_key"] = _appData.game_key;
    j["game_version"] = _appData.game_version;
    j["game_ab_testing"] = _appData.game_ab_testing;
    j["session"] = ToJson(_appData.session);
    return Dump(j);
}

std::string AnalyticsManager::GetSessionJson() const { return Dump(ToJson(_appData.session)); }

void AnalyticsManager::LogDebugSession() const
{
    if (SHOW_DEBUG) {
        engine::Debug::Log("DebugSession " + GetSessionJson());
    }
}

} // namespace Brevane::GameUtils
