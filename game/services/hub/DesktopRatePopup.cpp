#include "services/hub/DesktopRatePopup.h"

#include "engine/Debug.h"

namespace Brevane::GameUtils {

void DesktopRatePopup::SetStoreId(const std::string& /*storeId*/)
{
    engine::Debug::Log("[Rate] rate popup initialised (desktop: it never shows)");
}

void DesktopRatePopup::Show(bool force)
{
    engine::Debug::Log(std::string("[Rate] popup asked for") + (force ? " (forced)" : "") + "; not shown on a desktop");
}

} // namespace Brevane::GameUtils
