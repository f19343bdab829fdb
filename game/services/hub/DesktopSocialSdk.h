#pragma once

#include "services/hub/SocialSdk.h"

namespace Brevane::GameUtils {

/// A desktop has no social platform: starting it only logs.
class DesktopSocialSdk final : public SocialSdk {
public:
    void Initialize(const std::string& appId) override;
};

} // namespace Brevane::GameUtils
