#pragma once

#include <memory>

namespace engine {
class GameObject;
}

namespace Brevane {

/// The feedback drawn over the field: a canvas root "FloatingNumbers" with the pool of "+N"
/// texts, all hidden, the first level's hint "Tap the blocks!" and the count-up of a won level's
/// coins under the level-complete banner.
class FeedbackLayout {
public:
    FeedbackLayout() = delete;

    /// Over the field, under the play screen's band and everything else.
    static constexpr int SORTING_ORDER = 5;

    [[nodiscard]] static std::unique_ptr<engine::GameObject> Build();
};

} // namespace Brevane
