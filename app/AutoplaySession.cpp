/*
 * Turns a running game into level results by comparing, after each frame, the game's status and
 * stored level with the values kept from the frame before. A change of status stamps when play
 * starts or stops; a change of level makes the result. The bot acts last, so the balance in a
 * result is read before the bot can react to it.
 */
#include "AutoplaySession.h"

#include "GameApp.h"
#include "engine/Time.h"
#include "field/Game.h"
#include "progress/DataManager.h"

#include <algorithm>

using Brevane::DataManager;
using Brevane::Game;

AutoplaySession::AutoplaySession(GameApp& app, ShopBot shop, bool videos)
    : _app(app), _bot(app.engine(), std::move(shop), videos), _level(DataManager::GetLevel())
{}

std::optional<AutoplaySession::LevelEnd> AutoplaySession::Step(float seconds)
{
    _app.engine().Frame(seconds);
    return AfterFrame();
}

std::optional<AutoplaySession::LevelEnd> AutoplaySession::AfterFrame()
{
    Game* game = _app.game();
    if (game == nullptr) {
        return std::nullopt;
    }
    const double now = engine::Time::time();
    const bool playing = game->status() == Game::Status::Playing;
    if (playing && !_playing) {
        _playStart = now;
        _blocks = game->nbBlocksStart();
    }
    if (!playing && _playing) {
        _playEnd = now;
    }
    _playing = playing;

    std::optional<LevelEnd> end;
    if (const int level = DataManager::GetLevel(); level != _level) {
        // A stop seen in this same frame is already stamped above, so it counts here: 300 blocks
        // in play from 12 s to 27 s give 20 per second.
        const double played = _playEnd - _playStart;
        end = LevelEnd{.level = _level,
                       .coins = DataManager::GetCoins(),
                       .gameTime = now,
                       .blocksPerSecond = played > 0 ? _blocks / played : 0};
        _level = level;
    }
    _bot.AfterFrame(*game);
    return end;
}

float AutoplaySession::LevelProgress() const
{
    const Game* game = _app.game();
    if (game == nullptr || game->status() != Game::Status::Playing || game->nbBlocksStart() <= 0) {
        return 0;
    }
    return std::clamp(static_cast<float>(game->GetNbBlockKilled()) / static_cast<float>(game->nbBlocksStart()), 0.0f,
                      1.0f);
}
