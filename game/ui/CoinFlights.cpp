#include "ui/CoinFlights.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progress/Comfort.h"
#include "ui/FieldOverlay.h"

#include <algorithm>

namespace Brevane {

engine::Ref<CoinFlights> CoinFlights::_current;

void CoinFlights::Launch(engine::Vector3 position, int count)
{
    if (_current && !_current->_reducedMotion.Get()) {
        _current->Send(FieldOverlay::ToReference(_current->cam(), position), _current->Target(), count);
    }
}

void CoinFlights::LaunchBetween(engine::Vector2 from, engine::Vector2 to, int count)
{
    if (_current && !Comfort::ReducedMotion()) {
        _current->Send(from, to, count);
    }
}

engine::Vector2 CoinFlights::Counter() { return _current ? _current->Target() : engine::Vector2{}; }

engine::Vector2 CoinFlights::Target() const
{
    return {targetBelowTop.x, FieldOverlay::ReferenceHeight() - targetBelowTop.y};
}

std::size_t CoinFlights::Active() const
{
    return static_cast<std::size_t>(
        std::count_if(_flights.begin(), _flights.end(), [](const Flight& f) { return f.active; }));
}

void CoinFlights::Awake()
{
    BVBehaviour::Awake();
    _current = this;
}

void CoinFlights::Send(engine::Vector2 from, engine::Vector2 to, int count)
{
    for (int k = 0; k < count; ++k) {
        // The next slot in turn is the free one or, with all in flight, the oldest.
        const std::size_t i = _next;
        _next = (_next + 1) % POOL_SIZE;
        if (coins[i] == nullptr) {
            continue;
        }
        // The coins of one break bow apart, left, right and straight, so they read as several.
        const float bows[] = {-160, 160, 0};
        _flights[i] = {from, to, bows[k % 3], -STAGGER * static_cast<float>(k), true};
        coins[i]->gameObject().SetActive(true);
        Place(i);
    }
}

void CoinFlights::Place(std::size_t i)
{
    const Flight& f = _flights[i];
    const float t = std::clamp(f.age / FLIGHT_SECONDS, 0.0f, 1.0f);
    // Slow off the block, fast into the counter.
    const float along = t * t;
    const engine::Vector2 to = f.to;
    const float sideways = f.bow * 4 * t * (1 - t);
    const float x = f.from.x + (to.x - f.from.x) * along + sideways;
    const float y = f.from.y + (to.y - f.from.y) * along;
    coins[i]->rectTransform()->SetAnchoredPosition({x, y});
    // Unseen until its turn, so the coins waiting do not hide the block's number; then it
    // shrinks a little as it lands in the counter.
    const float scale = f.age < 0 ? 0 : 1 - 0.35f * along;
    coins[i]->transform().SetLocalScale({scale, scale, 1});
}

void CoinFlights::Update()
{
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        Flight& f = _flights[i];
        if (!f.active) {
            continue;
        }
        f.age += dt;
        if (f.age >= FLIGHT_SECONDS) {
            f.active = false;
            coins[i]->gameObject().SetActive(false);
            continue;
        }
        Place(i);
    }
}

} // namespace Brevane
