#pragma once

#include <memory>

namespace engine {
class GameObject;
}

namespace Brevane {

/// The pause as the scene holds it: a canvas root "PauseLayer" with the pause controller and its
/// hidden full-screen panel (a tap anywhere resumes), and the pause button at the right end of the
/// play screen's top band.
class PauseLayout {
public:
    PauseLayout() = delete;

    /// Above the play screen and the menu, under the popups.
    static constexpr int SORTING_ORDER = 29;

    /// Builds the layer and puts the pause button in `topBand`.
    [[nodiscard]] static std::unique_ptr<engine::GameObject> Build(engine::GameObject& topBand);
};

} // namespace Brevane
