#pragma once

#include <string>

namespace Brevane::GameUtils {

/// The social-platform SDK; the services layer only starts it.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual void Initialize(const std::string& appId) = 0;
};

} // namespace Brevane::GameUtils
