#pragma once

#include "services/hub/BaseManager.h"
#include "services/hub/SocialSdk.h"

#include <memory>

namespace Brevane::GameUtils {

/// Starts the social-platform SDK when the configuration gives its app id.
class SocialManager : public BaseManager {
public:
    /// The SDK; set by the scene.
    std::unique_ptr<SocialSdk> sdk;

    /// The creation step: starts the SDK, or warns that no app id is configured.
    void Awake() override;
};

} // namespace Brevane::GameUtils
