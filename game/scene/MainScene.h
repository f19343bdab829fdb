#pragma once

namespace engine {
class Scene;
}

namespace Brevane {

/// What an editor would have saved as the main scene: the camera rig, the field root with the
/// game controller, the arena ring, the sound controller and the canvases, wired together.
class MainScene {
public:
    /// Registers every resource the scene uses (templates, sprites, sounds), once per process.
    static void RegisterResources();
    /// Builds the scene's roots into `scene`, in order, and wires their references.
    static void Build(engine::Scene& scene);
};

} // namespace Brevane
