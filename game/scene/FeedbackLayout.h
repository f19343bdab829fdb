#pragma once

#include <memory>

namespace engine {
class GameObject;
}

namespace Brevane {

/// The feedback drawn over the field: a canvas root "FloatingNumbers" with the pool of "+N"
/// texts, all hidden, and the first level's hint "Tap the blocks!".
class FeedbackLayout {
public:
    FeedbackLayout() = delete;

    /// Over the field, under the play screen's band and everything else.
    static constexpr int SORTING_ORDER = 5;

    [[nodiscard]] static std::unique_ptr<engine::GameObject> Build();
};

} // namespace Brevane
