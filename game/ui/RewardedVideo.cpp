#include "ui/RewardedVideo.h"

#include "services/AdsManager.h"
#include "services/BVManager.h"

#include <utility>

namespace Brevane {
namespace {

GameUtils::AdsManager* Ads()
{
    GameUtils::BVManager* hub = GameUtils::BVManager::instance.get();
    return hub != nullptr ? hub->adsManager() : nullptr;
}

} // namespace

bool RewardedVideo::IsReady()
{
    const GameUtils::AdsManager* ads = Ads();
    return ads != nullptr && ads->IsRewardBasedVideo();
}

bool RewardedVideo::IsShowing()
{
    const GameUtils::AdsManager* ads = Ads();
    return ads != nullptr && ads->showing();
}

void RewardedVideo::Show(std::function<void(bool)> callback)
{
    if (GameUtils::AdsManager* ads = Ads()) {
        ads->ShowRewarded(std::move(callback));
        return;
    }
    if (callback) {
        callback(false);
    }
}

} // namespace Brevane
