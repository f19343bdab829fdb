#pragma once

namespace Brevane {

/// The comfort settings, kept in the saved progress store: reduced motion and the feedback
/// numbers ("+N" rising from what pays, the count-up of banked coins). Static members only.
///
/// Reduced motion follows the system's wish until the player sets it: a front end that can ask
/// (a browser's `prefers-reduced-motion`) tells `SetSystemPrefersReducedMotion`; the desktop
/// cannot, so it reads off there. The feedback numbers are on until the player turns them off, and
/// stay off under reduced motion.
class Comfort {
public:
    Comfort() = delete;

    static constexpr const char* KEY_REDUCED_MOTION = "REDUCED_MOTION";
    static constexpr const char* KEY_FEEDBACK_NUMBERS = "FEEDBACK_NUMBERS";

    [[nodiscard]] static bool ReducedMotion();
    static void ToggleReducedMotion();
    /// What the system asks for when the player has not chosen; false until told.
    static void SetSystemPrefersReducedMotion(bool reduced);

    /// The player's choice, whatever the motion setting.
    [[nodiscard]] static bool GetFeedbackNumbers();
    static void ToggleFeedbackNumbers();
    /// Whether "+N" numbers and the count-up are shown: chosen and motion not reduced.
    [[nodiscard]] static bool ShowFeedbackNumbers();
    /// Counts the changes made through this class (toggles, the system's wish).
    [[nodiscard]] static unsigned Revision();
};

} // namespace Brevane
