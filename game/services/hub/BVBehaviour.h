#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Brevane {

class Game;
class Cam;
namespace GameUtils {
class BVManager;
}

/// Base of the game's components that need the scene's game controller or camera rig.
///
/// The creation step finds both once, walking the scene's roots in order, and shares them with
/// every component through the static references; a reference to a destroyed object reads empty
/// and is looked up again by the next creation.
class BVBehaviour : public engine::Component {
public:
    static engine::Ref<Game> GAME;
    static engine::Ref<Cam> CAM;

    [[nodiscard]] Game* game() const { return GAME.get(); }
    [[nodiscard]] Cam* cam() const { return CAM.get(); }
    /// The services hub, `BVManager::instance`; null while there is none.
    [[nodiscard]] GameUtils::BVManager* bvManager() const;

    /// Both the game controller and the camera rig are known.
    [[nodiscard]] static bool IsInit();

    /// The creation step; subclasses that override it call it first.
    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    /// Runs when the component is destroyed while the application is not quitting.
    virtual void OnDestroyNotQuitting() {}

protected:
    bool isQuitting = false;
};

} // namespace Brevane
