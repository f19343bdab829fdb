#include "services/hub/DesktopSocialSdk.h"

#include "engine/Debug.h"

namespace Brevane::GameUtils {

void DesktopSocialSdk::Initialize(const std::string& /*appId*/)
{
    engine::Debug::Log("[Social] social SDK initialised (desktop: nothing is shared)");
}

} // namespace Brevane::GameUtils
