#include "services/hub/RateManager.h"

#include "services/stores/BVConfig.h"

namespace Brevane::GameUtils {

void RateManager::Start()
{
    if (config().RateBoxShow && popup) {
        popup->SetStoreId(config().RateStoreId);
    }
}

void RateManager::Show(bool force)
{
    if (popup) {
        popup->Show(force);
    }
}

bool RateManager::IsShow() const { return popup && popup->IsShowing(); }

} // namespace Brevane::GameUtils
