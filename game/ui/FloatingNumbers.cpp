#include "ui/FloatingNumbers.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/Utils.h"
#include "ui/FieldOverlay.h"

#include <algorithm>

namespace Brevane {

engine::Ref<FloatingNumbers> FloatingNumbers::_current;

void FloatingNumbers::Spawn(engine::Vector3 position, std::uint64_t amount)
{
    if (_current && _current->_shown.Get()) {
        _current->Show(position, amount);
    }
}

std::size_t FloatingNumbers::Active() const
{
    return static_cast<std::size_t>(
        std::count_if(_flights.begin(), _flights.end(), [](const Flight& f) { return f.active; }));
}

void FloatingNumbers::Awake()
{
    BVBehaviour::Awake();
    _current = this;
}

void FloatingNumbers::Show(engine::Vector3 position, std::uint64_t amount)
{
    // The next slot in turn is the free one or, with all in flight, the oldest.
    const std::size_t i = _next;
    _next = (_next + 1) % POOL_SIZE;
    engine::Text* text = texts[i];
    if (text == nullptr) {
        return;
    }
    // Written, shown and placed by the frame's update: of the hundreds of hits a full field takes
    // in a frame, only the last of each slot is ever seen.
    _flights[i] = {position, amount, 0, true, true};
}

void FloatingNumbers::Place(std::size_t i)
{
    engine::Text* text = texts[i];
    if (text == nullptr) {
        return;
    }
    const Flight& f = _flights[i];
    const float t = f.age / LIFETIME;
    engine::Vector3 risen = f.position;
    risen.y += RISE * t;
    text->rectTransform()->SetAnchoredPosition(FieldOverlay::ToReference(cam(), risen));
    text->color.a = 1 - t * t;
}

void FloatingNumbers::Update()
{
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        Flight& f = _flights[i];
        if (!f.active) {
            continue;
        }
        if (f.fresh) {
            // Its first frame: shown where it was paid.
            f.fresh = false;
            texts[i]->text = "+" + Utils::DisplayNumber(f.amount, "N");
            texts[i]->gameObject().SetActive(true);
        } else {
            f.age += dt;
        }
        if (f.age >= LIFETIME) {
            f.active = false;
            texts[i]->gameObject().SetActive(false);
            continue;
        }
        Place(i);
    }
}

} // namespace Brevane
