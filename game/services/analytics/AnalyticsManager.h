#pragma once

#include "services/analytics/AppData.h"
#include "services/hub/BaseManager.h"

#include <cstddef>
#include <optional>
#include <string>

namespace Brevane::GameUtils {

/// Session analytics: one record per stretch of foreground use with its games, playtimes (in
/// milliseconds of game time) and event counts, posted once when the session ends (the app goes
/// to the background or quits) if the player consents to analytics. Nothing is sent during play.
class AnalyticsManager : public BaseManager {
public:
    /// Backend path of the session reports, after the version segment.
    static constexpr const char* SESSION_PATH = "analytics/session";
    /// Log the session after each change.
    static inline bool SHOW_DEBUG = false;
    /// Off while a bot plays: its play is not a player's, so no report is posted whatever the
    /// consent says.
    static inline bool SEND_REPORTS = true;

    /// Fills the identity of the reports and starts the first session.
    void Start() override;
    /// The background ends the session; the return starts a new one.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Called through the hub only, which passes each start and finish once.
    void OnGameStarted(int level);
    void OnGameFinished(bool win, float score);
    /// Counts one occurrence of `key` in the session.
    void AddEvent(const std::string& key);

    /// A new random GUID, version 4, lower-case and hyphenated.
    [[nodiscard]] static std::string CreateGUIDV4();
    /// Milliseconds of game time since game time `t` (seconds), truncated.
    [[nodiscard]] static int GetPlaytime(double t);

    /// The document as compact JSON; "session" is null between sessions.
    [[nodiscard]] std::string GetAppJson() const;
    /// The session alone as compact JSON; null between sessions.
    [[nodiscard]] std::string GetSessionJson() const;

private:
    SessionData& Session();
    void StartSession();
    void EndSession();
    void LogDebugSession() const;

    bool _onStart = false;
    AppData _appData;
    /// Index in the session's games of the game now running.
    std::optional<std::size_t> _gameD;
    /// Game times, in seconds, at which the running game and the session began.
    double _gamePlaytime = 0;
    double _sessionPlaytime = 0;
};

} // namespace Brevane::GameUtils
