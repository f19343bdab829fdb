#include "ui/RewardedVideo.h"

#include "field/Game.h"
#include "progress/Statistics.h"
#include "services/ads/AdsManager.h"
#include "services/hub/BVManager.h"
#include "ui/SoundManager.h"

#include <utility>

namespace Brevane {
namespace {

GameUtils::AdsManager* Ads()
{
    GameUtils::BVManager* hub = GameUtils::BVManager::instance.get();
    return hub != nullptr ? hub->adsManager() : nullptr;
}

void PlayRewardSound()
{
    if (const Game* game = BVBehaviour::GAME.get(); game != nullptr && game->soundManager() != nullptr) {
        game->soundManager()->PlayEffect(SoundManager::e_Effects::Reward);
    }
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
        ads->ShowRewarded([callback = std::move(callback)](bool finished) {
            if (finished) {
                Statistics::Add(Statistics::Counter::VideosWatched);
                PlayRewardSound();
            }
            if (callback) {
                callback(finished);
            }
        });
        return;
    }
    if (callback) {
        callback(false);
    }
}

} // namespace Brevane
