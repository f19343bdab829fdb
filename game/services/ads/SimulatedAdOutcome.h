#pragma once

#include <optional>
#include <string_view>

namespace Brevane::GameUtils {

/// How a video of the simulated ad network ends.
enum class SimulatedAdOutcome {
    /// Waits for the player: the reward at the countdown's end, the close when they press it.
    Player,
    /// Rewarded at the countdown's end, then closes by itself.
    Finish,
    /// Closes by itself halfway through the countdown, with no reward.
    CloseEarly,
    /// The video cannot be displayed; the overlay never shows.
    FailDisplay,
    /// The overlay shows, and no event is ever sent, not even when it is closed.
    NoEvents,
};

/// "player", "finish", "close_early", "fail_display" or "no_events"; none for anything else.
[[nodiscard]] constexpr std::optional<SimulatedAdOutcome> ParseSimulatedAdOutcome(std::string_view name)
{
    if (name == "player") {
        return SimulatedAdOutcome::Player;
    }
    if (name == "finish") {
        return SimulatedAdOutcome::Finish;
    }
    if (name == "close_early") {
        return SimulatedAdOutcome::CloseEarly;
    }
    if (name == "fail_display") {
        return SimulatedAdOutcome::FailDisplay;
    }
    if (name == "no_events") {
        return SimulatedAdOutcome::NoEvents;
    }
    return std::nullopt;
}

} // namespace Brevane::GameUtils
