#include "services/hub/BaseManager.h"

#include "engine/Engine.h"
#include "services/hub/BVManager.h"
#include "services/stores/BVConfig.h"

namespace Brevane::GameUtils {

engine::Ref<BVManager> BaseManager::BVMANAGER;

bool BaseManager::IsInit() { return static_cast<bool>(BVMANAGER); }

void BaseManager::Awake()
{
    if (IsInit()) {
        return;
    }
    for (const auto& root : engine::Engine::Current().scene().roots()) {
        BVMANAGER = root->GetComponentInChildren<BVManager>(true);
        if (IsInit()) {
            return;
        }
    }
}

void BaseManager::OnApplicationQuit() { isQuitting = true; }

void BaseManager::OnDestroy()
{
    if (!isQuitting) {
        OnDestroyNotQuitting();
    }
}

const BVConfig& BaseManager::config() const
{
    const BVManager* hub = bvManager();
    return hub != nullptr ? hub->config() : BVConfig::Defaults();
}

} // namespace Brevane::GameUtils
