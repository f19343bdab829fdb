#include "physics/PhysicsSystem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

namespace engine {
namespace {

// Whether a component hears the kind of contact being delivered.
using Hears = bool (Component::*)() const;

template <class Call>
void DeliverTo(GameObject* object, Hears hears, Call&& call)
{
    if (object == nullptr || !object->activeInHierarchy()) {
        return;
    }
    // Most objects on a contact's side have no component that hears it: nothing to call, and no
    // reference to take to survive the calls.
    const auto& components = object->components();
    if (std::none_of(components.begin(), components.end(),
                     [hears](const std::unique_ptr<Component>& c) { return ((*c).*hears)(); })) {
        return;
    }
    const Ref<GameObject> alive(object);
    // Index loop, re-checked each time: a hook may add components or take the object away.
    for (std::size_t i = 0; alive && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if ((c->*hears)() && c->IsAlive() && c->isActiveAndEnabled()) {
            call(*c);
        }
    }
}

// The objects that hear about a contact of `collider` (held alive by `alive`): its own and its
// body's, once each.
template <class Call>
void DeliverToSide(const Ref<Collider2D>& alive, Hears hears, Call&& call)
{
    GameObject* own = &alive->gameObject();
    Rigidbody2D* rb = alive->attachedRigidbody();
    GameObject* body = rb != nullptr ? &rb->gameObject() : nullptr;
    // Guarded over the own object's hooks, which may take it away.
    const Ref<GameObject> bodyObject(body != own ? body : nullptr);
    DeliverTo(own, hears, call);
    if (alive && bodyObject) {
        DeliverTo(bodyObject.get(), hears, call);
    }
}

} // namespace

PhysicsSystem& PhysicsSystem::Current() { return Engine::Current().System<PhysicsSystem>(); }

void PhysicsSystem::OnBeforeFixedStep() { _world.Sync(Time::fixedDeltaTime(), true); }

void PhysicsSystem::OnFixedStep(float step)
{
    _world.Step(step);
    Dispatch();
}

void PhysicsSystem::Dispatch()
{
    // Take everything out of the world first: the hooks may change it.
    _messages.clear();
    for (const ContactRecord& c : _world.contacts()) {
        _messages.push_back({Ref<Collider2D>(c.a), Ref<Collider2D>(c.b), c.relativeVelocity, c.point, c.normal, false});
    }
    for (const TriggerRecord& t : _world.triggers()) {
        _messages.push_back({Ref<Collider2D>(t.a), Ref<Collider2D>(t.b), {}, {}, {}, true});
    }
    std::vector<Message> messages;
    messages.swap(_messages);

    for (const Message& m : messages) {
        if (!m.a || !m.b) {
            continue;
        }
        if (m.trigger) {
            DeliverToSide(m.a, &Component::hearsTriggers, [&m](Component& c) {
                if (m.b) {
                    c.OnTriggerEnter2D(*m.b);
                }
            });
            if (m.a && m.b) {
                DeliverToSide(m.b, &Component::hearsTriggers, [&m](Component& c) {
                    if (m.a) {
                        c.OnTriggerEnter2D(*m.a);
                    }
                });
            }
            continue;
        }
        Collision2D seenByA{m.b.get(), m.a.get(), m.b->attachedRigidbody(), m.relativeVelocity, m.point, m.normal};
        DeliverToSide(m.a, &Component::hearsCollisions, [&](Component& c) {
            if (m.a && m.b) {
                c.OnCollisionEnter2D(seenByA);
            }
        });
        if (!m.a || !m.b) {
            continue;
        }
        Collision2D seenByB{m.a.get(), m.b.get(), m.a->attachedRigidbody(), -m.relativeVelocity, m.point, -m.normal};
        DeliverToSide(m.b, &Component::hearsCollisions, [&](Component& c) {
            if (m.a && m.b) {
                c.OnCollisionEnter2D(seenByB);
            }
        });
    }
    // Hand the memory back for the next step.
    messages.clear();
    _messages.swap(messages);
}

} // namespace engine
