#pragma once

#include <functional>

namespace Brevane {

/// The ad service's rewarded videos as the bonuses ask for them. Without a services hub or an ad
/// service no video is ever ready.
class RewardedVideo {
public:
    RewardedVideo() = delete;

    /// A video can be shown now.
    [[nodiscard]] static bool IsReady();
    /// Shows a video. `callback` runs exactly once: with true only for a video watched to the
    /// reward, and at once, inside this call, with false when no video is ready.
    static void Show(std::function<void(bool)> callback);
};

} // namespace Brevane
