/*
 * Plays the game through text: Run reads a line of limited length, Handle parses it, looks up its
 * "cmd" in the Commands table and calls the member function found there, and the JSON that comes
 * back is written out. A handler reports a bad request by throwing, which Handle turns into the
 * error answer. A "tap" only queues a touch; RunFrames passes it to the engine once a "frames"
 * command arrives, and notes changes of music on the way. Log lines and music names pile up until
 * "log" or "sounds" takes them. AttachObservers has to follow each start or restart of the game.
 */
#include "AutomationDriver.h"

#include "GameApp.h"
#include "bonus/BonusBooster.h"
#include "bonus/BonusTimer.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "field/AreaLimit.h"
#include "field/Ball.h"
#include "field/BallRed.h"
#include "field/Block.h"
#include "field/Cam.h"
#include "field/Diamond.h"
#include "field/Finger.h"
#include "field/Game.h"
#include "field/Rocket.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/RecordingMixer.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "progress/DataManager.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/ads/SimulatedAdOutcome.h"
#include "ui/SoundManager.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <functional>
#include <ios>
#include <istream>
#include <limits>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

using nlohmann::json;

// A tap on its way through two frames: `began` is set once its Began touch is queued, `ended` once
// its Ended touch is, and RunFrames then drops it.
struct AutomationDriver::PendingTap {
    int finger;
    engine::Vector2 position;
    bool began = false;
    bool ended = false;
};

namespace {

// A bad request: answered as {"error": ...}.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

json Ok() { return json{{"ok", true}}; }

// TooLong leaves the stream at the start of the next line, so the caller can answer and go on; End
// means that not a single byte was left to read.
enum class LineRead { Line, TooLong, End };

// The next line of `in` without its newline, kept only up to `maxBytes`: the rest of a longer
// line is read and dropped, never held.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t maxBytes)
{
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading from the buffer directly does not touch the stream's state, so the end is
            // recorded by hand. A last line without a newline still counts as a Line, and the call
            // after it returns End.
            in.setstate(std::ios::eofbit);
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n') {
            return LineRead::Line;
        }
        // Tested after the newline, so a line of exactly `maxBytes` passes: with a limit of 4,
        // "abcd" is a Line, while "abcde" stops at the "e".
        if (line.size() == maxBytes) {
            // The largest streamsize means no limit on the count; ignore() also takes the newline
            // itself out of the stream.
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            return LineRead::TooLong;
        }
        line.push_back(static_cast<char>(c));
    }
}

// A change the save could not take (a full disk) is not acknowledged as saved.
void SaveOrThrow()
{
    // The outcome of the write shows only in whether unsaved changes remain afterwards. Nothing is
    // rolled back on failure: the caller's change stays in place and only the answer turns into an
    // error.
    engine::PlayerPrefs::Save();
    if (engine::PlayerPrefs::HasUnsavedChanges()) {
        throw CommandError("not saved: the save cannot be written (play goes on from memory and the write is retried)");
    }
}

json Vec3(engine::Vector3 v) { return json::array({v.x, v.y, v.z}); }

// A widget's screen rectangle, pixels from the bottom left; absent for an object that is no widget.
void AddRect(json& answer, const engine::GameObject& o)
{
    if (const auto* rect = o.GetComponent<engine::RectTransform>()) {
        const engine::Rect r = rect->WorldRect();
        answer["rect"] = json::array({r.x, r.y, r.width, r.height});
    }
}

const char* MusicName(Brevane::SoundManager::e_Musics m)
{
    switch (m) {
    case Brevane::SoundManager::e_Musics::Menu:
        return "Menu";
    case Brevane::SoundManager::e_Musics::Game:
        return "Game";
    case Brevane::SoundManager::e_Musics::None:
        return "None";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so that a
    // compiler can warn when a new track is not handled.
    return "None";
}

// Gives one entry per component rather than per object, in the order of the scene's roots, so an
// object holding two of them is listed twice.
template <class T>
std::vector<engine::GameObject*> ObjectsWith(engine::Scene& scene)
{
    std::vector<engine::GameObject*> out;
    for (const auto& root : scene.roots()) {
        for (T* c : root->GetComponentsInChildren<T>(true)) {
            out.push_back(&c->gameObject());
        }
    }
    return out;
}

using Finder = std::function<std::vector<engine::GameObject*>(engine::Scene&)>;

const std::map<std::string, Finder>& ComponentFinders()
{
    // Built once, at the first call. The keys are exactly the names that "objects" accepts as
    // "component", so a new kind needs an entry here.
    static const std::map<std::string, Finder> finders = {
        {"Item", ObjectsWith<Brevane::Item>},       {"Block", ObjectsWith<Brevane::Block>},
        {"Diamond", ObjectsWith<Brevane::Diamond>}, {"Ball", ObjectsWith<Brevane::Ball>},
        {"BallRed", ObjectsWith<Brevane::BallRed>}, {"Rocket", ObjectsWith<Brevane::Rocket>},
        {"Finger", ObjectsWith<Brevane::Finger>},   {"Button", ObjectsWith<engine::Button>},
        {"Toggle", ObjectsWith<engine::Toggle>},    {"Slider", ObjectsWith<engine::Slider>},
    };
    return finders;
}

json Items(const std::vector<engine::GameObject*>& objects)
{
    json items = json::array();
    for (engine::GameObject* o : objects) {
        const engine::Vector3 p = o->transform().position();
        json item = {{"path", o->Path()}, {"active", o->activeInHierarchy()}, {"x", p.x}, {"y", p.y}};
        // "interactable" appears only for objects with a Selectable, so a reader must expect the
        // key to be absent.
        if (const auto* pressable = o->GetComponent<engine::Selectable>()) {
            item["interactable"] = pressable->interactable;
        }
        AddRect(item, *o);
        items.push_back(std::move(item));
    }
    return json{{"ok", true}, {"count", objects.size()}, {"items", items}};
}

std::string RequireString(const json& request, const char* field)
{
    // A missing field and one of the wrong type get the same error, so handlers can use the result
    // without further checks.
    auto it = request.find(field);
    if (it == request.end() || !it->is_string()) {
        throw CommandError(std::string("\"") + field + "\" must be a string");
    }
    return it->get<std::string>();
}

double RequireNumber(const json& request, const char* field)
{
    auto it = request.find(field);
    if (it == request.end() || !it->is_number()) {
        throw CommandError(std::string("\"") + field + "\" must be a number");
    }
    return it->get<double>();
}

// A number that a float holds (converting a larger one is undefined).
float RequireFloat(const json& request, const char* field)
{
    const double value = RequireNumber(request, field);
    // The finite test is needed beside the comparison because a NaN compares false with everything
    // and would slip through. A value such as 1e39 is finite but too large, and is refused.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        throw CommandError(std::string("\"") + field + "\" is out of the range of a float");
    }
    return static_cast<float>(value);
}

// A whole number that an int holds.
int RequireInt(const json& request, const char* field)
{
    // A double holds every 32-bit int exactly, so nothing is lost on the way: 3.0 is accepted as
    // 3, while 3.5 and 2147483648 are refused. The range must be checked before the cast, since
    // converting a double that does not fit is undefined.
    const double value = RequireNumber(request, field);
    if (value != std::trunc(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        throw CommandError(std::string("\"") + field + "\" must be a whole number from " +
                           std::to_string(std::numeric_limits<int>::min()) + " to " +
                           std::to_string(std::numeric_limits<int>::max()));
    }
    return static_cast<int>(value);
}

engine::CalendarDate ParseDate(const std::string& text)
{
    engine::CalendarDate d;
    const char* p = text.data();
    const char* end = p + text.size();
    // Reads one number at `p` and moves past it, and past the dash if one is due. Comparing the
    // characters consumed with `digits` enforces the zero padding: in "2024-1-05" the month takes
    // one character instead of two and is refused.
    auto field = [&](int& out, std::size_t digits, bool dash) {
        auto [next, ec] = std::from_chars(p, end, out);
        if (ec != std::errc{} || static_cast<std::size_t>(next - p) != digits) {
            throw CommandError("\"date\" must read YYYY-MM-DD");
        }
        p = next;
        if (dash) {
            if (p == end || *p != '-') {
                throw CommandError("\"date\" must read YYYY-MM-DD");
            }
            ++p;
        }
    };
    field(d.year, 4, true);
    field(d.month, 2, true);
    field(d.day, 2, false);
    // Refuses anything after the day, as in "2024-01-05x".
    if (p != end) {
        throw CommandError("\"date\" must read YYYY-MM-DD");
    }
    const std::chrono::year_month_day date{std::chrono::year{d.year},
                                           std::chrono::month{static_cast<unsigned>(d.month)},
                                           std::chrono::day{static_cast<unsigned>(d.day)}};
    // ok() knows the lengths of months and leap years: 2024-02-29 passes, 2023-02-29 does not. The
    // year needs its own test because chrono accepts year 0 and negative years, and from_chars
    // reads "-123" as a number of four characters.
    if (d.year < 1 || !date.ok()) {
        throw CommandError("\"date\" " + text + " is not a day of the calendar");
    }
    return d;
}

} // namespace

AutomationDriver::AutomationDriver(GameApp& app, platform::HeadlessPlatform& platform) : _app(app), _platform(platform)
{
    // Listening first, so that the first "log" holds what the start-up wrote.
    _logSink = engine::Debug::AddSink([this](engine::LogLevel, const std::string& line) {
        // A session of hours that never reads the log keeps only its latest lines.
        if (_log.size() == MAX_LOG_LINES) {
            _log.pop_front();
            ++_logDropped;
        }
        _log.push_back(line);
    });
    _app.Start();
    AttachObservers();
}

// The sink holds a pointer to this driver, so it must be gone before the members it writes to are
// destroyed.
AutomationDriver::~AutomationDriver() { engine::Debug::RemoveSink(_logSink); }

// Runs after every start and restart. Forgetting the last track means that one playing both before
// and after a restart is noted twice; names already collected in `_music` stay for the next
// "sounds".
void AutomationDriver::AttachObservers()
{
    _mixer = &platform::RecordingMixer::Install();
    _lastMusic = -1;
}

// Each frame goes in a fixed order: queue the touches, run the engine, drop finished taps, then
// compare the music. The music is looked at only after the frame, so a track that comes and goes
// within a single one is not noted.
void AutomationDriver::RunFrames(int count, float seconds)
{
    engine::Engine& e = _app.engine();
    for (int i = 0; i < count; ++i) {
        // A tap's touch begins in the frame after the command and ends in the one after that.
        for (PendingTap& tap : _taps) {
            e.inputQueue().TouchEvent(tap.finger, tap.position,
                                      tap.began ? engine::TouchPhase::Ended : engine::TouchPhase::Began);
            // Must copy `began` before the next line sets it. In the first frame this leaves
            // `ended` false, in the second it makes it true. A "frames" command with "n" of 1
            // therefore leaves a new tap held down until more frames run.
            tap.ended = tap.began;
            tap.began = true;
        }
        e.Frame(seconds);
        std::erase_if(_taps, [](const PendingTap& t) { return t.ended; });
        // The game is looked up afresh each time because it can be missing, and so can its sound
        // manager.
        if (const Brevane::Game* game = _app.game(); game != nullptr && game->soundManager() != nullptr) {
            const int music = static_cast<int>(game->soundManager()->music());
            if (music != _lastMusic) {
                _lastMusic = music;
                _music.emplace_back(MusicName(game->soundManager()->music()));
            }
        }
    }
}

const std::map<std::string, AutomationDriver::Command>& AutomationDriver::Commands()
{
    // Handlers share one signature so that they fit in a single table. A new command needs a
    // declaration in the class and an entry here; Handle answers any other name with an error.
    static const std::map<std::string, Command> commands = {
        {"frames", &AutomationDriver::Frames},
        {"tap", &AutomationDriver::Tap},
        {"find", &AutomationDriver::Find},
        {"objects", &AutomationDriver::Objects},
        {"state", &AutomationDriver::State},
        {"prefs", &AutomationDriver::Prefs},
        {"setpref", &AutomationDriver::SetPref},
        {"delpref", &AutomationDriver::DelPref},
        {"today", &AutomationDriver::Today},
        {"log", &AutomationDriver::Log},
        {"sounds", &AutomationDriver::Sounds},
        {"click", &AutomationDriver::Click},
        {"widget", &AutomationDriver::Widget},
        {"ads", &AutomationDriver::Ads},
        {"screenshot", &AutomationDriver::Screenshot},
        {"restart", &AutomationDriver::Restart},
        {"quit", &AutomationDriver::Quit},
    };
    return commands;
}

std::string AutomationDriver::Handle(const std::string& line, bool& quit)
{
    json request;
    try {
        request = json::parse(line);
    } catch (const json::out_of_range&) {
        // out_of_range derives from json::exception, so its catch has to come first. It is thrown
        // for a number such as 1e999 that no double can hold.
        return json{{"error", "a number in the request is too large"}}.dump();
    } catch (const json::exception&) {
        return json{{"error", "not a JSON object"}}.dump();
    }
    // Text such as `5` or `[1]` is valid JSON and parses, but has no fields to look up.
    if (!request.is_object()) {
        return json{{"error", "not a JSON object"}}.dump();
    }
    try {
        const std::string cmd = RequireString(request, "cmd");
        const auto it = Commands().find(cmd);
        if (it == Commands().end()) {
            throw CommandError("unknown command \"" + cmd + "\"");
        }
        // Handlers cannot return a quit flag, so it travels through this member: cleared here, set
        // by Quit, then copied out. When a command throws, the caller's `quit` keeps its value.
        _quit = false;
        json answer = (this->*(it->second))(request);
        quit = _quit;
        // dump() is inside the try because it throws a json::exception itself when a string is not
        // valid UTF-8.
        return answer.dump();
    } catch (const CommandError& error) {
        return json{{"error", error.what()}}.dump();
    } catch (const json::exception& error) {
        return json{{"error", std::string("bad argument: ") + error.what()}}.dump();
    }
}

json AutomationDriver::Frames(const json& request)
{
    const double n = RequireNumber(request, "n");
    const double dt = request.contains("dt") ? RequireFloat(request, "dt") : 1.0 / 60.0;
    // The upper bound also keeps the cast to int in range; a fraction is cut off, so 2.9 runs 2
    // frames. "dt" is already a float when tested: 1e-60 has become 0 by then and is refused.
    if (n < 0 || n > 10'000'000 || dt <= 0) {
        throw CommandError("\"n\" must be 0 or more and \"dt\" above 0");
    }
    RunFrames(static_cast<int>(n), static_cast<float>(dt));
    return {{"ok", true}, {"time", engine::Time::time()}, {"frame", engine::Time::frameCount()}};
}

json AutomationDriver::Tap(const json& request)
{
    const float x = RequireFloat(request, "x");
    const float y = RequireFloat(request, "y");
    // Nothing reaches the game until frames run. Each tap has its own finger number, so two taps
    // queued together begin in the same frame and end together in the next, without being mixed
    // up.
    _taps.push_back({_nextFinger++, {x, y}});
    return Ok();
}

json AutomationDriver::Find(const json& request)
{
    const std::string name = RequireString(request, "name");
    // No match is not an error: the answer then holds an empty list.
    json paths = json::array();
    for (engine::GameObject* o : _app.engine().scene().FindAllByName(name)) {
        paths.push_back(o->Path());
    }
    return {{"ok", true}, {"paths", paths}};
}

json AutomationDriver::Objects(const json& request)
{
    engine::Scene& scene = _app.engine().scene();
    // "tag" wins when both fields are given; "component" is then not even looked at.
    if (request.contains("tag")) {
        return Items(scene.FindAllWithTag(RequireString(request, "tag")));
    }
    const std::string component = RequireString(request, "component");
    auto it = ComponentFinders().find(component);
    if (it == ComponentFinders().end()) {
        throw CommandError("unknown component \"" + component + "\"");
    }
    return Items(it->second(scene));
}

json AutomationDriver::State(const json& /*request*/)
{
    const Brevane::Game* game = _app.game();
    if (game == nullptr) {
        throw CommandError("no game controller in the scene");
    }
    // The rig and its camera can each be missing. The answer then has zeros in their place, which
    // look the same as a real position at the origin.
    const Brevane::Cam* rig = game->cam();
    // Coin amounts go out as text because many JSON readers keep numbers as doubles, which are
    // exact only up to 2^53: 9007199254740993 would arrive as 9007199254740992.
    return {
        {"ok", true},
        {"status", static_cast<int>(game->status())},
        {"level", Brevane::DataManager::GetLevel()},
        {"levelCoins", std::to_string(game->GetCoins())},
        {"coins", std::to_string(Brevane::DataManager::GetCoins())},
        {"blocks", game->GetNbBLocks()},
        {"diamonds", game->GetNbDiamonds()},
        {"nbBlocksStart", game->nbBlocksStart()},
        {"arenaScale", game->areaLimit() ? game->areaLimit()->transform().localScale().x : 0.0f},
        {"camera", Vec3(rig && rig->cam ? rig->cam->transform().position() : engine::Vector3{})},
        {"rig", Vec3(rig ? rig->transform().position() : engine::Vector3{})},
        {"screen", json::array({engine::Screen::width(), engine::Screen::height()})},
        {"booster", game->bonusBooster() != nullptr && game->bonusBooster()->isBonus()},
        {"coinTimer", game->bonusTimer() != nullptr && game->bonusTimer()->isBonus()},
        {"timeScale", engine::Time::timeScale()},
        {"time", engine::Time::time()},
    };
}

json AutomationDriver::Prefs(const json& /*request*/)
{
    json entries = json::object();
    for (const auto& [key, value] : engine::PlayerPrefs::store().entries()) {
        // The generic lambda is compiled for each type a value can have, so every entry keeps its
        // own JSON type instead of becoming text.
        std::visit([&](const auto& v) { entries[key] = v; }, value);
    }
    return {{"ok", true}, {"entries", entries}};
}

json AutomationDriver::SetPref(const json& request)
{
    const std::string key = RequireString(request, "key");
    // Only the first field present counts, in the order string, int, float. The type chosen here
    // is the type stored.
    if (request.contains("string")) {
        const std::string text = RequireString(request, "string");
        // size() counts UTF-8 bytes, not characters, so "é" counts as two. A text of exactly the
        // limit is accepted.
        if (text.size() > MAX_VALUE_BYTES) {
            throw CommandError("\"string\" is longer than " + std::to_string(MAX_VALUE_BYTES) + " bytes");
        }
        engine::PlayerPrefs::SetString(key, text);
    } else if (request.contains("int")) {
        engine::PlayerPrefs::SetInt(key, RequireInt(request, "int"));
    } else if (request.contains("float")) {
        engine::PlayerPrefs::SetFloat(key, RequireFloat(request, "float"));
    } else {
        throw CommandError("give \"string\", \"int\" or \"float\"");
    }
    SaveOrThrow();
    return Ok();
}

json AutomationDriver::DelPref(const json& request)
{
    engine::PlayerPrefs::DeleteKey(RequireString(request, "key"));
    SaveOrThrow();
    return Ok();
}

json AutomationDriver::Today(const json& request)
{
    // The date is checked in full before the platform is touched, so a bad one leaves the current
    // day as it was.
    _platform.SetToday(ParseDate(RequireString(request, "date")));
    return Ok();
}

json AutomationDriver::Log(const json& /*request*/)
{
    // Hands over the lines and empties the store in one step, so no line is reported twice. After
    // 4100 new lines the answer holds the latest 4096 and "dropped" is 4; without a loss that key
    // is absent.
    json answer = {{"ok", true}, {"lines", std::exchange(_log, {})}};
    if (_logDropped > 0) {
        answer["dropped"] = std::exchange(_logDropped, 0);
    }
    return answer;
}

json AutomationDriver::Sounds(const json& /*request*/)
{
    json events = json::array();
    // Read before Take() so that the count belongs to the entries being taken.
    const std::size_t dropped = _mixer->dropped();
    for (const platform::RecordingMixer::Entry& entry : _mixer->Take()) {
        if (entry.kind == platform::RecordingMixer::Kind::Event) {
            events.push_back(entry.name);
        }
    }
    json music = _music;
    // `_lastMusic` is kept, so a track that simply plays on is not listed again in the next
    // answer.
    _music.clear();
    json answer = {{"ok", true}, {"events", events}, {"music", music}};
    if (dropped > 0) {
        answer["dropped"] = dropped;
    }
    return answer;
}

json AutomationDriver::Click(const json& request)
{
    const std::string path = RequireString(request, "path");
    engine::GameObject* o = _app.engine().scene().Find(path);
    if (o == nullptr) {
        throw CommandError("no object at \"" + path + "\"");
    }
    auto* pressable = o->GetComponent<engine::Selectable>();
    if (pressable == nullptr) {
        throw CommandError("\"" + path + "\" is not a button");
    }
    if (!o->activeInHierarchy()) {
        throw CommandError("\"" + path + "\" is inactive");
    }
    // Click() is not called on a widget that is not interactable, and its own refusal gives the
    // same error. Unlike "tap", this needs no frame to take effect on the widget and goes past the
    // input queue.
    if (!pressable->interactable || !pressable->Click()) {
        throw CommandError("\"" + path + "\" is not interactable");
    }
    return Ok();
}

json AutomationDriver::Widget(const json& request)
{
    const std::string path = RequireString(request, "path");
    engine::GameObject* o = _app.engine().scene().Find(path);
    if (o == nullptr) {
        throw CommandError("no object at \"" + path + "\"");
    }
    json answer = {{"ok", true}, {"active", o->activeInHierarchy()}};
    if (const auto* pressable = o->GetComponent<engine::Selectable>()) {
        answer["interactable"] = pressable->interactable;
    }
    // The object's own text comes first, then that of a child, which is how a button answers with
    // its label. Keys for components the object lacks are left out.
    if (const auto* text = o->GetComponent<engine::Text>()) {
        answer["text"] = text->text;
    } else if (const auto* inner = o->GetComponentInChildren<engine::Text>()) {
        answer["text"] = inner->text;
    }
    if (const auto* slider = o->GetComponent<engine::Slider>()) {
        answer["value"] = slider->value();
    }
    if (const auto* graphic = o->GetComponent<engine::Graphic>()) {
        answer["color"] = json::array({graphic->color.r, graphic->color.g, graphic->color.b, graphic->color.a});
    }
    AddRect(answer, *o);
    return answer;
}

json AutomationDriver::Ads(const json& request)
{
    Brevane::GameUtils::SimulatedAdNetwork* network = nullptr;
    // Takes the first network met in the order of the roots.
    for (const auto& root : _app.engine().scene().roots()) {
        if ((network = root->GetComponentInChildren<Brevane::GameUtils::SimulatedAdNetwork>(true)) != nullptr) {
            break;
        }
    }
    if (network == nullptr) {
        throw CommandError("this scene has no simulated ad network");
    }
    // Starts from a fresh Behaviour, so a field left out goes back to its default rather than to
    // what an earlier "ads" command set. Both fields are checked before the network is changed.
    Brevane::GameUtils::SimulatedAdNetwork::Behaviour next;
    if (request.contains("ready")) {
        // Indexing a const json with a missing key is undefined, so this relies on the contains()
        // test above.
        if (!request["ready"].is_boolean()) {
            throw CommandError("\"ready\" must be true or false");
        }
        next.ready = request["ready"].get<bool>();
    }
    if (request.contains("outcome")) {
        const auto outcome = Brevane::GameUtils::ParseSimulatedAdOutcome(RequireString(request, "outcome"));
        if (!outcome) {
            throw CommandError("\"outcome\" is finish, close_early, fail_display or no_events");
        }
        next.outcome = *outcome;
    }
    network->SetNextBehaviour(next);
    return Ok();
}

json AutomationDriver::Screenshot(const json& request)
{
    const std::string path = RequireString(request, "path");
    // Opened at the first screenshot and reused, with the screen size of that moment, until a
    // restart drops it.
    if (!_offscreen) {
        _offscreen = std::make_unique<platform::SdlFrontEnd>(_app.engine());
        if (!_offscreen->Open(
                platform::SdlFrontEnd::Options::Offscreen(engine::Screen::width(), engine::Screen::height()))) {
            // Without this, a failed renderer would be taken for an open one by the next request;
            // now that request tries again.
            _offscreen.reset();
            throw CommandError("no offscreen renderer could be opened");
        }
    }
    if (!_offscreen->SaveScreenshot(path)) {
        throw CommandError("the screenshot could not be written to \"" + path + "\"");
    }
    return Ok();
}

json AutomationDriver::Restart(const json& /*request*/)
{
    // Bound to the engine that is about to be replaced, so it has to go first. Waiting taps are
    // dropped too, or a touch begun in the old game would end in the new one.
    _offscreen.reset();
    _app.Restart();
    _taps.clear();
    AttachObservers();
    return Ok();
}

json AutomationDriver::Quit(const json& /*request*/)
{
    // Only raises the flag: the answer to "quit" is still written before the loop in Run ends.
    _quit = true;
    return Ok();
}

int AutomationDriver::Run(std::istream& in, std::ostream& out, const std::function<bool()>& shouldStop)
{
    if (!_app.running()) {
        out << json{{"error", "the game did not start (see the log): the save is in use by another game"}}.dump()
            << '\n'
            << std::flush;
        return 1;
    }
    std::string line;
    bool quit = false;
    // Calling an empty std::function throws, and the default argument is empty, so it is tested
    // first.
    auto stopped = [&] { return shouldStop && shouldStop(); };
    // The order matters: `quit` and the stop request come before ReadLine, which may block, so no
    // further line is consumed after "quit".
    for (LineRead read; !quit && !stopped() && (read = ReadLine(in, line, MAX_LINE_BYTES)) != LineRead::End;) {
        if (read == LineRead::TooLong) {
            out << json{{"error", "the line is longer than " + std::to_string(MAX_LINE_BYTES) + " bytes"}}.dump()
                << '\n'
                << std::flush;
            continue;
        }
        // Blank lines get no answer. The "\r" is there for input with Windows line ends, where an
        // empty line still holds that character.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        // Flushed after every answer, since a program that waits for it before sending its next
        // command would otherwise wait forever.
        out << Handle(line, quit) << '\n' << std::flush;
    }
    return 0;
}
