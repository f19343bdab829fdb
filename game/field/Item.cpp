/*
 * Keeps an item's place as radius, angle and ring number, and derives the local position from
 * them. Each frame, Update turns the angle and places the item again, but only during play, on a
 * ring, inside the arena and while not dying.
 */
#include "field/Item.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "field/AreaLimit.h"
#include "field/Game.h"
#include "progress/DataManager.h"

#include <cmath>

namespace Brevane {

void Item::SetGame(Game* game) { _game = game; }

void Item::SetPosition(float radius, float degree, int numLine)
{
    _radius = radius;
    _degree = degree;
    _numLine = numLine;
    SetPosition();
    // Read once at placement, so a later change of the value doesn't reach items already placed.
    _speed = DataManager::iRotationSpeed().GetValue();
}

void Item::SetPosition()
{
    // Sine gives x and cosine y, so 0 degrees is straight up and 90 degrees at radius 3 is (3, 0).
    const float a = _degree * 0.017453292f;
    transform().SetLocalPosition({std::sin(a) * _radius, std::cos(a) * _radius, 0});
}

void Item::SetPositionByItem(const Item& item) { SetPosition(item._radius, item._degree, item._numLine); }

void Item::SetOpacity(float opacity)
{
    if (sRenderer == nullptr) {
        return;
    }
    if (sRenderer->color.a != opacity) {
        sRenderer->color.a = opacity;
    }
}

bool Item::InArea() const
{
    const Game* g = game();
    if (g == nullptr || g->areaLimit() == nullptr) {
        return false;
    }
    return InArea(_numLine, g->areaLimit()->transform().localScale().x);
}

void Item::UpdateRotation()
{
    if (const Game* g = game()) {
        UpdateRotation(*g);
    }
}

void Item::UpdateRotation(const Game& g)
{
    if (_isDying || g.status() != Game::Status::Playing || _numLine == -1) {
        return;
    }
    // InArea() for the game just read.
    const AreaLimit* area = g.areaLimit();
    if (area == nullptr || !InArea(_numLine, area->transform().localScale().x)) {
        return;
    }
    const float delta = engine::Time::deltaTime() * _speed;
    _degree += _numLine % 2 == 1 ? delta : -delta;
    // Wraps into 0 to 360: 359.5 plus a turn of 1 becomes 0.5.
    if (_degree > 360) {
        _degree -= 360;
    }
    if (_degree < 0) {
        _degree += 360;
    }
    SetPosition();
}

// Overrides must call this, or SetOpacity finds no sprite and does nothing.
void Item::Start() { sRenderer = gameObject().GetComponent<engine::SpriteRenderer>(); }

void Item::Update() { UpdateRotation(); }

} // namespace Brevane
