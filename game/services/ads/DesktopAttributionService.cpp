#include "services/ads/DesktopAttributionService.h"

#include "engine/Debug.h"

namespace Brevane::GameUtils {

void DesktopAttributionService::Initialize(const std::string& /*appToken*/)
{
    // The token is a setting of the build and stays out of the log.
    engine::Debug::Log("[MMP] " + _name + " initialised (desktop: nothing is sent)");
}

} // namespace Brevane::GameUtils
