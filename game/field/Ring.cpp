#include "field/Ring.h"

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "field/AreaLimit.h"
#include "field/Game.h"
#include "field/Item.h"

namespace Brevane {

void Ring::Setup(Game* game, int numLine, float speed)
{
    _game = game;
    _numLine = numLine;
    _speed = speed;
}

void Ring::Update()
{
    if (_group.size() == 0) {
        // Its last block broke or left: an empty ring goes, so that refilled fields do not pile
        // them up.
        engine::DetachAndDestroy(&gameObject());
        return;
    }
    const Game* g = _game.get();
    if (g == nullptr || g->status() != Game::Status::Playing) {
        return;
    }
    const AreaLimit* area = g->areaLimit();
    if (area == nullptr || !Item::InArea(_numLine, area->transform().localScale().x)) {
        return;
    }
    const float delta = engine::Time::deltaTime() * _speed;
    _group.Turn(_numLine % 2 == 1 ? delta : -delta);
}

} // namespace Brevane
