#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Brevane::GameUtils {

class BVManager;
class BVConfig;

/// Base of every manager of the services layer: finds the hub once and shares it.
class BaseManager : public engine::Component {
public:
    /// The hub; empty until a manager's creation step finds it, and again once it is destroyed.
    static engine::Ref<BVManager> BVMANAGER;

    [[nodiscard]] BVManager* bvManager() const { return BVMANAGER.get(); }
    /// The hub is known.
    [[nodiscard]] static bool IsInit();

    /// The creation step: walks the scene's roots in order, inactive objects included, until the
    /// hub is found. Subclasses that override it call it.
    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    /// Runs when the component is destroyed while the application is not quitting.
    virtual void OnDestroyNotQuitting() {}

protected:
    /// The hub's configuration; the defaults while there is no hub.
    [[nodiscard]] const BVConfig& config() const;

    bool isQuitting = false;
};

} // namespace Brevane::GameUtils
