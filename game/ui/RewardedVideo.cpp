/*
 * Passes requests for rewarded videos to the hub's ad manager, which is looked up afresh on each
 * call, so a hub that appears or goes away is noticed. Show wraps the caller's callback: a
 * finished video is counted and sounded, any other outcome shows a toast, and then the caller gets
 * the answer.
 */
#include "ui/RewardedVideo.h"

#include "field/Game.h"
#include "progress/Statistics.h"
#include "services/ads/AdsManager.h"
#include "services/hub/BVManager.h"
#include "ui/SoundManager.h"
#include "ui/Toast.h"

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
        // Read before the show: a video that was ready and paid nothing was closed early (or
        // failed on show), one that was not ready never started.
        const bool ready = ads->IsRewardBasedVideo();
        // The continuation may run after Show has returned, so it owns the callback and a copy of
        // `ready` instead of referring to locals.
        ads->ShowRewarded([ready, callback = std::move(callback)](bool finished) {
            if (finished) {
                Statistics::Add(Statistics::Counter::VideosWatched);
                PlayRewardSound();
            } else {
                Toast::Show(ready ? Toast::VIDEO_CLOSED_EARLY : Toast::VIDEO_UNAVAILABLE);
            }
            // The caller is told last, after the count and the sound or toast; an empty callback
            // is allowed.
            if (callback) {
                callback(finished);
            }
        });
        return;
    }
    Toast::Show(Toast::VIDEO_UNAVAILABLE);
    if (callback) {
        callback(false);
    }
}

} // namespace Brevane
