/*
 * Starts the social SDK once at creation, provided the configuration holds an app id and an SDK
 * object is set.
 */
#include "services/hub/SocialManager.h"

#include "services/stores/BVConfig.h"

namespace Brevane::GameUtils {

void SocialManager::Awake()
{
    BaseManager::Awake();
    if (config().SocialAppId.empty()) {
        BVConfig::LogWarning("[Social] no app id: the social SDK is not started");
        return;
    }
    if (sdk) {
        sdk->Initialize(config().SocialAppId);
    }
}

} // namespace Brevane::GameUtils
