#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GameApp;

namespace platform {
class HeadlessPlatform;
class RecordingMixer;
class SdlFrontEnd;
} // namespace platform

/// Drives the real game from outside: one JSON object per line in, exactly one JSON line out per
/// command. Frames advance only when told. Every unsigned 64-bit amount is a decimal string. A
/// bad command answers {"error": "..."} and the driver carries on with the next line.
class AutomationDriver {
public:
    /// Longest command line, in bytes: a longer one is skipped to its end and answered with an
    /// error, so a runaway writer cannot make the game hold it in memory.
    static constexpr std::size_t MAX_LINE_BYTES = 1 << 20;
    /// Longest text "setpref" stores, in bytes; the save's own texts are a few hundred at most.
    static constexpr std::size_t MAX_VALUE_BYTES = 64 << 10;
    /// Log lines kept between two `log` commands at most; the oldest go first.
    static constexpr std::size_t MAX_LOG_LINES = 4096;

    /// Starts `app` (when it is not running yet) with the driver already listening to the log.
    AutomationDriver(GameApp& app, platform::HeadlessPlatform& platform);
    ~AutomationDriver();
    AutomationDriver(const AutomationDriver&) = delete;
    AutomationDriver& operator=(const AutomationDriver&) = delete;

    /// Reads commands from `in` until "quit", the end of input or `shouldStop` answers true
    /// (asked before each line); answers on `out`.
    int Run(std::istream& in, std::ostream& out, const std::function<bool()>& shouldStop = {});
    /// Answers one command line (without its newline). Sets `quit` for the "quit" command.
    std::string Handle(const std::string& line, bool& quit);

private:
    struct PendingTap;
    /// One command: answers its request, or throws for an error answer.
    using Command = nlohmann::json (AutomationDriver::*)(const nlohmann::json& request);
    static const std::map<std::string, Command>& Commands();

    nlohmann::json Frames(const nlohmann::json& request);
    nlohmann::json Tap(const nlohmann::json& request);
    nlohmann::json Find(const nlohmann::json& request);
    nlohmann::json Objects(const nlohmann::json& request);
    nlohmann::json State(const nlohmann::json& request);
    nlohmann::json Prefs(const nlohmann::json& request);
    nlohmann::json SetPref(const nlohmann::json& request);
    nlohmann::json DelPref(const nlohmann::json& request);
    nlohmann::json Today(const nlohmann::json& request);
    nlohmann::json Log(const nlohmann::json& request);
    nlohmann::json Sounds(const nlohmann::json& request);
    nlohmann::json Click(const nlohmann::json& request);
    nlohmann::json Widget(const nlohmann::json& request);
    nlohmann::json Ads(const nlohmann::json& request);
    nlohmann::json Screenshot(const nlohmann::json& request);
    nlohmann::json Restart(const nlohmann::json& request);
    nlohmann::json Quit(const nlohmann::json& request);

    void AttachObservers();
    void RunFrames(int count, float seconds);

    GameApp& _app;
    bool _quit = false;
    platform::HeadlessPlatform& _platform;
    platform::RecordingMixer* _mixer = nullptr;
    int _logSink = 0;
    /// The log lines since the last `log`, the latest MAX_LOG_LINES of them.
    std::deque<std::string> _log;
    std::size_t _logDropped = 0;
    std::vector<std::string> _music;
    int _lastMusic = -1;
    std::vector<PendingTap> _taps;
    int _nextFinger = 1000;
    /// Drawn on demand for screenshots; bound to the running engine.
    std::unique_ptr<platform::SdlFrontEnd> _offscreen;
};
