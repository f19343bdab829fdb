/*
 * Keeps a field object at a polar position and turns it about the field's centre, on its own or as
 * a slot in a shared Ring. While it is a member, the ring's group holds the live angle and the
 * stored _degree goes stale, so it is read back before the item changes speed or leaves. Rejoin
 * then keeps the slot or moves the item to a matching ring.
 */
#include "field/Item.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "field/AreaLimit.h"
#include "field/Game.h"
#include "field/Ring.h"
#include "progress/DataManager.h"

namespace Brevane {

void Item::SetGame(Game* game) { _game = game; }

void Item::SetPosition(float radius, float degree, int numLine)
{
    _radius = radius;
    _degree = degree;
    _numLine = numLine;
    SetPosition();
    _speed = DataManager::iRotationSpeed().GetValue();
    if (_ring) {
        Rejoin();
    }
}

void Item::SetSpeed(float speed)
{
    if (_ring) {
        // Rejoin lays the item at the stored angle, so the live one has to be fetched first or the
        // item would jump back.
        _degree = degree();
        _speed = speed;
        Rejoin();
    } else {
        _speed = speed;
    }
}

void Item::Rejoin()
{
    Ring* ring = _ring.get();
    if (ring->numLine() == _numLine && ring->speed() == _speed) {
        ring->group().Set(_ringSlot, _radius, _degree);
        return;
    }
    ring->group().Remove(_ringSlot);
    // Cleared before joining: JoinRing begins with LeaveRing, which would otherwise read and
    // remove the slot just given up. Without a game the item stays ringless.
    _ring = nullptr;
    if (Game* g = game()) {
        JoinRing(g->RingFor(_numLine, _speed));
    }
}

void Item::SetPosition() { transform().SetLocalPosition(engine::TurningGroup::Place(_radius, _degree)); }

void Item::SetPositionByItem(const Item& item) { SetPosition(item._radius, item.degree(), item._numLine); }

float Item::degree() const
{
    const Ring* ring = _ring.get();
    return ring != nullptr ? ring->group().Degrees(_ringSlot) : _degree;
}

void Item::JoinRing(Ring& ring)
{
    LeaveRing();
    _ringSlot = ring.group().Add(transform(), _radius, _degree);
    _ring = &ring;
}

void Item::LeaveRing()
{
    if (Ring* ring = _ring.get()) {
        _degree = ring->group().Degrees(_ringSlot);
        ring->group().Remove(_ringSlot);
    }
    _ring = nullptr;
}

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
    // One correction is enough while a frame turns less than a full circle: 359.5 plus 2 gives
    // 361.5, then 1.5.
    if (_degree > 360) {
        _degree -= 360;
    }
    if (_degree < 0) {
        _degree += 360;
    }
    SetPosition();
}

void Item::Start() { sRenderer = gameObject().GetComponent<engine::SpriteRenderer>(); }

} // namespace Brevane
