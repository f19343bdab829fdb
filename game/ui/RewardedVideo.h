#pragma once

#include <functional>

namespace Brevane {

/// The game's way to the ad service's rewarded videos (the shop, the boosts, the level-end bonus).
/// Without a services hub or an ad manager
/// no video is ever ready.
class RewardedVideo {
public:
    RewardedVideo() = delete;

    /// The ad service holds a rewarded video ready to show.
    [[nodiscard]] static bool IsReady();
    /// A video is on show and its caller still waits for the answer.
    [[nodiscard]] static bool IsShowing();
    /// Shows a rewarded video; `callback` runs exactly once, with true only for a video watched to
    /// the reward, and at once with false when no video can be shown. A video that pays nothing
    /// says why in a short message (closed early, or none available).
    static void Show(std::function<void(bool)> callback);
};

} // namespace Brevane
