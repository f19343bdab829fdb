#include "AutoplayBot.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "field/Block.h"
#include "field/Cam.h"
#include "field/Diamond.h"
#include "field/Game.h"
#include "progress/DataManager.h"
#include "services/ads/GdprManager.h"
#include "services/hub/BVManager.h"

#include <limits>

using Brevane::Game;

AutoplayBot::AutoplayBot(engine::Engine& engine, ShopBot shop, bool videos) : _engine(engine), _shop(std::move(shop))
{
    if (videos) {
        _videos.emplace();
    }
}

engine::Vector2 AutoplayBot::FieldToScreen(engine::Vector2 point, int width, int height, float cameraZ, float rigY)
{
    // The inverse of the tap's mapping: field = (half - pixel) / f with f = width / (2 z).
    const int hw = width / 2;
    const int hh = height / 2;
    const float f = static_cast<float>(width) / (2 * cameraZ);
    return {static_cast<float>(hw) - point.x * f, static_cast<float>(hh) - (point.y - rigY) * f};
}

void AutoplayBot::AfterFrame(Game& game)
{
    _tookReset = false;
    // A touch begins in one frame and ends in the next, so every tap is seen exactly once.
    std::erase_if(_touches, [](const PendingTouch& t) { return t.began; });
    for (PendingTouch& t : _touches) {
        t.began = true;
        _engine.inputQueue().TouchEvent(t.finger, t.position, engine::TouchPhase::Ended);
    }
    if (_videos && _videos->Busy(_engine.scene())) {
        return;
    }
    if (AnswerConsent()) {
        return;
    }
    switch (game.status()) {
    case Game::Status::Playing:
        _shopped = false;
        if (!_videos || !_videos->DuringPlay(_engine.scene())) {
            Tap(game);
        }
        break;
    case Game::Status::Waiting:
        BetweenLevels(game);
        break;
    default:
        break;
    }
}

bool AutoplayBot::AnswerConsent()
{
    const Brevane::GameUtils::BVManager* hub = Brevane::GameUtils::BVManager::instance.get();
    Brevane::GameUtils::GdprManager* gdpr = hub != nullptr ? hub->gdprManager() : nullptr;
    if (gdpr == nullptr || !gdpr->isShown()) {
        return false;
    }
    // The bot's play is not a player's: it consents to nothing (step 3's toggles start off).
    for (engine::Button* button : {gdpr->bS1No, gdpr->bS2Next, gdpr->bS3Accept}) {
        if (button != nullptr) {
            button->Click();
        }
    }
    return true;
}

std::optional<engine::Vector2> AutoplayBot::Target(const Game& game) const
{
    // The reachable ring is the innermost one with anything left; of it, the item nearest the centre.
    std::optional<engine::Vector2> best;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](const Brevane::Item& item) {
        if (!item.gameObject().activeInHierarchy() || !item.InArea()) {
            return;
        }
        const engine::Vector3 p = item.transform().position();
        const float d = p.x * p.x + p.y * p.y;
        if (d < bestDistance) {
            bestDistance = d;
            best = engine::Vector2{p.x, p.y};
        }
    };
    for (const Brevane::Block* block : game.GetBlocks()) {
        if (block->health() > 0) {
            consider(*block);
        }
    }
    for (const Brevane::Diamond* diamond : game.GetDiamonds()) {
        consider(*diamond);
    }
    return best;
}

void AutoplayBot::Tap(Game& game)
{
    const double now = engine::Time::time();
    if (now < _nextTapTime) {
        return;
    }
    const Brevane::Cam* rig = game.cam();
    if (rig == nullptr || rig->cam == nullptr) {
        return;
    }
    const std::optional<engine::Vector2> target = Target(game);
    if (!target) {
        return;
    }
    _nextTapTime = now + 1.0 / TAPS_PER_SECOND;
    const engine::Vector2 pixel = FieldToScreen(*target, engine::Screen::width(), engine::Screen::height(),
                                                rig->cam->transform().position().z, rig->transform().position().y);
    const int finger = _nextFinger++;
    _engine.inputQueue().TouchEvent(finger, pixel, engine::TouchPhase::Began);
    _touches.push_back({finger, pixel, false});
}

void AutoplayBot::BetweenLevels(Game& game)
{
    // A video may have paid coins since the last look, so with videos the bot shops every frame.
    if (!_shopped || _videos) {
        _shopped = true;
        while (ShopBot::TakeReset()) {
            _tookReset = true;
            ++_resetsTaken;
        }
        _levelsBought += _shop.BuyAll();
    }
    if (_videos && _videos->BetweenLevels(_engine.scene(), _shop)) {
        return;
    }
    // The first level starts by itself; from the second on the menu waits for its play button.
    if (Brevane::DataManager::GetLevel() > 1) {
        game.OnButtonStart();
    }
}
