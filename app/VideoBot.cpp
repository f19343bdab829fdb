/*
 * Clicks the game's own video buttons and tracks one video at a time by watching the simulated
 * network. A successful click marks a video in flight, and Busy, run after each frame, clears that
 * mark once the network has stayed idle long enough. DuringPlay and BetweenLevels do not check the
 * mark themselves, so the caller must hold them back while Busy answers true. DuringPlay also
 * resets the state that BetweenLevels keeps for one break.
 */
#include "VideoBot.h"

#include "ShopBot.h"
#include "bonus/BonusBooster.h"
#include "bonus/BonusTimer.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "progress/ShopDB.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "ui/RewardedVideo.h"
#include "ui/ShopItem.h"

namespace {

constexpr const char* TIMER_PATH = "CanvasMain/BonusBand/BonusTimer";
constexpr const char* BOOSTER_PATH = "CanvasMain/BonusBand/BonusBooster";
constexpr const char* BONUS_PATH = "CanvasMenu/ButtonBonus/bBonus";

// Clicks `button` when the player could; answers whether it was clicked.
bool Press(engine::Button* button) { return button != nullptr && button->IsInteractable() && button->Click(); }

template <class T>
T* ComponentAt(const engine::Scene& scene, const char* path)
{
    engine::GameObject* object = scene.Find(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

} // namespace

bool VideoBot::Busy(const engine::Scene& scene)
{
    if (!_inFlight) {
        return false;
    }
    const std::vector<engine::GameObject*> networks = scene.FindAllByName("SimulatedAdNetwork");
    const auto* network =
        networks.empty() ? nullptr : networks.front()->GetComponent<Brevane::GameUtils::SimulatedAdNetwork>();
    // With SETTLE_FRAMES at 3, the first two idle frames keep the video in flight and the third in
    // a row ends it; a frame that shows the video restarts the count. A missing network counts as
    // idle, so the wait still ends.
    _idleFrames = network != nullptr && network->isShowing() ? 0 : _idleFrames + 1;
    _inFlight = _idleFrames < SETTLE_FRAMES;
    if (!_inFlight) {
        // The next video loads and the menu refreshes its buttons anew.
        _inMenu = false;
    }
    return _inFlight;
}

void VideoBot::Asked(int& count)
{
    _inFlight = true;
    _idleFrames = 0;
    ++count;
}

bool VideoBot::DuringPlay(const engine::Scene& scene)
{
    _inMenu = false;
    _rowVideoTaken = false;
    // The timer goes first, and a successful click returns at once, leaving the booster for a
    // later call.
    if (const auto* timer = ComponentAt<Brevane::BonusTimer>(scene, TIMER_PATH);
        timer != nullptr && !timer->isBonus() && Press(timer->bStart)) {
        Asked(_asked.timer);
        return true;
    }
    if (const auto* booster = ComponentAt<Brevane::BonusBooster>(scene, BOOSTER_PATH);
        booster != nullptr && !booster->isBonus() && Press(booster->bExplosion)) {
        Asked(_asked.booster);
        return true;
    }
    return false;
}

bool VideoBot::BetweenLevels(const engine::Scene& scene, const ShopBot& shop)
{
    const double now = engine::Time::unscaledTime();
    if (!_inMenu) {
        _inMenu = true;
        _menuSince = now;
    }
    // True here means only that the bot is still waiting: no video was asked for, and the caller
    // must call again.
    if (now - _menuSince < MENU_SETTLE) {
        return true;
    }
    // The offer's button stays interactable without a video; a click then would only be refused.
    if (Brevane::RewardedVideo::IsReady() && Press(ComponentAt<engine::Button>(scene, BONUS_PATH))) {
        Asked(_asked.levelBonus);
        return true;
    }
    if (_rowVideoTaken) {
        return false;
    }
    const Brevane::ShopDB* wanted = shop.Wanted();
    if (wanted == nullptr) {
        return false;
    }
    for (engine::GameObject* object : scene.FindAllByName(wanted->key)) {
        const auto* item = object->GetComponent<Brevane::ShopItem>();
        // Objects are found by name, so comparing the row pointer confirms that the item sells the
        // wanted row.
        if (item != nullptr && item->db() == wanted && Press(item->buttonVideo)) {
            _rowVideoTaken = true;
            Asked(_asked.shopRow);
            return true;
        }
    }
    return false;
}
