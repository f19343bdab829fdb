#include "services/hub/BVBehaviour.h"

#include "engine/Engine.h"
#include "field/Cam.h"
#include "field/Game.h"
#include "services/hub/BVManager.h"

namespace Brevane {

engine::Ref<Game> BVBehaviour::GAME;
engine::Ref<Cam> BVBehaviour::CAM;

GameUtils::BVManager* BVBehaviour::bvManager() const { return GameUtils::BVManager::instance.get(); }

bool BVBehaviour::IsInit() { return GAME && CAM; }

void BVBehaviour::Awake()
{
    if (IsInit()) {
        return;
    }
    for (const auto& root : engine::Engine::Current().scene().roots()) {
        if (!GAME) {
            GAME = root->GetComponentInChildren<Game>(true);
        }
        if (!CAM) {
            CAM = root->GetComponentInChildren<Cam>(true);
        }
        if (IsInit()) {
            return;
        }
    }
}

void BVBehaviour::OnApplicationQuit() { isQuitting = true; }

void BVBehaviour::OnDestroy()
{
    if (!isQuitting) {
        OnDestroyNotQuitting();
    }
}

} // namespace Brevane
