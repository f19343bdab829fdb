#include "physics/PhysicsSystem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Whether a component hears the kind of contact being delivered: triggers or solid hits.
template <bool TRIGGER>
bool Hears(const Component& c)
{
    if constexpr (TRIGGER) {
        return c.hearsTriggers();
    } else {
        return c.hearsCollisions();
    }
}

// Whether `object` is active and has a component that hears the contact: most objects on a
// contact's side have none, so there is nothing to call and no reference to take.
template <bool TRIGGER>
bool AnyHears(const GameObject* object)
{
    if (object == nullptr || !object->activeInHierarchy()) {
        return false;
    }
    if constexpr (TRIGGER) {
        return object->hearsTriggers();
    } else {
        return object->hearsCollisions();
    }
}

// Calls `call` on each component of `object` that hears the contact, in order, while `alive()`
// says the object is still there: a hook may take it away, or add components that then hear the
// rest of the delivery.
template <bool TRIGGER, class Alive, class Call>
void CallHearers(GameObject* object, Alive&& alive, Call&& call)
{
    // A component listed on a live object is alive (one goes only between frames or with its
    // object) and attached to that object, so its activity is the object's and its own flag.
    for (std::size_t i = 0; alive() && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (Hears<TRIGGER>(*c) && c->enabled() && object->activeInHierarchy()) {
            call(*c);
        }
    }
}

// Delivers to an object that nothing has touched since the contact was taken out, guarded by a
// reference of its own over its hooks.
template <bool TRIGGER, class Call>
void DeliverGuarded(GameObject* object, Call&& call)
{
    if (AnyHears<TRIGGER>(object)) {
        const Ref<GameObject> alive(object);
        CallHearers<TRIGGER>(
            object, [&alive] { return static_cast<bool>(alive); }, call);
    }
}

// Delivers to the objects that hear about a contact of the collider in `side` (a message's slot,
// null once the collider is destroyed): its own object, then its body's, once each.
template <bool TRIGGER, class Call>
void DeliverToSide(Collider2D* const& side, Call&& call)
{
    GameObject* own = &side->gameObject();
    Rigidbody2D* rb = side->attachedRigidbody();
    GameObject* body = rb != nullptr ? &rb->gameObject() : nullptr;
    if (body == own) {
        body = nullptr;
    }
    if (!AnyHears<TRIGGER>(own)) {
        // Nothing runs on the own object, so the body's object is as the contact found it.
        if (body != nullptr) {
            DeliverGuarded<TRIGGER>(body, call);
        }
        return;
    }
    // The collider lives as long as its own object, so its slot tells whether the object is still
    // there; the body's object is guarded over the own object's hooks, which may take it away.
    const Ref<GameObject> bodyObject(body);
    CallHearers<TRIGGER>(
        own, [&side] { return side != nullptr; }, call);
    if (body != nullptr && side != nullptr && bodyObject && AnyHears<TRIGGER>(body)) {
        CallHearers<TRIGGER>(
            body, [&bodyObject] { return static_cast<bool>(bodyObject); }, call);
    }
}

// Asks for the memory line holding `p` to be loaded; reads nothing, so it is safe on anything.
void Fetch(const void* p) { __builtin_prefetch(p); }

// The colliders, objects and bodies of a contact lie scattered over the heap, each found through
// the one before, so delivering them one by one waits on memory at every step. While a message is
// delivered, the lines of the next ones are asked for a stage at a time, each stage reading only
// what the previous one brought in: the colliders; their objects and bodies; the bodies' objects
// and the component lists of the objects that hear; those components, and the lists and life
// tokens of the bodies' objects that hear (such an object is held by a reference). Each stage
// starts again from the message's sides, which a hook may have struck off since.
template <int STAGE, bool TRIGGER>
void FetchAhead(const Collider2D* side)
{
    if (side == nullptr) {
        return;
    }
    if constexpr (STAGE == 0) {
        static_assert(sizeof(Collider2D) > 64, "a collider spans two lines");
        Fetch(side);
        Fetch(reinterpret_cast<const char*>(side) + 64);
    } else if constexpr (STAGE == 1) {
        Fetch(&side->gameObject().components());
        Fetch(side->attachedRigidbody());
    } else {
        const GameObject& own = side->gameObject();
        const Rigidbody2D* rb = side->attachedRigidbody();
        const GameObject* body = rb != nullptr && &rb->gameObject() != &own ? &rb->gameObject() : nullptr;
        if constexpr (STAGE == 2) {
            if (body != nullptr) {
                Fetch(&body->components());
            }
            if (AnyHears<TRIGGER>(&own)) {
                Fetch(own.components().data());
            }
        } else {
            if (AnyHears<TRIGGER>(&own)) {
                for (const auto& c : own.components()) {
                    Fetch(c.get());
                }
            }
            if (AnyHears<TRIGGER>(body)) {
                Fetch(body->components().data());
                Fetch(body->lifeToken().get());
            }
        }
    }
}

template <int STAGE>
void FetchAhead(const std::vector<PhysicsSystem::Message>& messages, std::size_t index)
{
    if (index < messages.size()) {
        const PhysicsSystem::Message& m = messages[index];
        if (m.trigger) {
            FetchAhead<STAGE, true>(m.a);
            FetchAhead<STAGE, true>(m.b);
        } else {
            FetchAhead<STAGE, false>(m.a);
            FetchAhead<STAGE, false>(m.b);
        }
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

void PhysicsSystem::ColliderDestroyed(const Collider2D& collider)
{
    for (Delivery* d = s_delivering; d != nullptr; d = d->outer) {
        for (Message& m : d->messages) {
            if (m.a == &collider) {
                m.a = nullptr;
            }
            if (m.b == &collider) {
                m.b = nullptr;
            }
        }
    }
}

void PhysicsSystem::Dispatch()
{
    // Take everything out of the world first: the hooks may change it. A hook may also step the
    // world again, which then fills a list of its own.
    std::vector<Message> messages;
    messages.swap(_messages);
    messages.clear();
    for (const ContactRecord& c : _world.contacts()) {
        messages.push_back({c.a, c.b, c.relativeVelocity, c.point, c.normal, false});
    }
    for (const TriggerRecord& t : _world.triggers()) {
        messages.push_back({t.a, t.b, {}, {}, {}, true});
    }

    // Listed while it runs, so that a collider destroyed by a hook is struck off its messages.
    Delivery delivery{messages, s_delivering};
    struct Listed {
        Delivery& delivery;
        explicit Listed(Delivery& d) : delivery(d) { s_delivering = &d; }
        ~Listed() { s_delivering = delivery.outer; }
        Listed(const Listed&) = delete;
        Listed& operator=(const Listed&) = delete;
    };
    {
        const Listed listed(delivery);
        for (std::size_t i = 0; i < messages.size(); ++i) {
            FetchAhead<0>(messages, i + 4);
            FetchAhead<1>(messages, i + 3);
            FetchAhead<2>(messages, i + 2);
            FetchAhead<3>(messages, i + 1);
            Deliver(messages[i]);
        }
    }
    // Hand the memory back for the next step.
    messages.clear();
    _messages.swap(messages);
}

void PhysicsSystem::Deliver(const Message& m)
{
    if (m.a == nullptr || m.b == nullptr) {
        return;
    }
    if (m.trigger) {
        DeliverToSide<true>(m.a, [&m](Component& c) {
            if (m.b != nullptr) {
                c.OnTriggerEnter2D(*m.b);
            }
        });
        if (m.a != nullptr && m.b != nullptr) {
            DeliverToSide<true>(m.b, [&m](Component& c) {
                if (m.a != nullptr) {
                    c.OnTriggerEnter2D(*m.a);
                }
            });
        }
        return;
    }
    const Collision2D seenByA{m.b, m.a, m.b->attachedRigidbody(), m.relativeVelocity, m.point, m.normal};
    DeliverToSide<false>(m.a, [&](Component& c) {
        if (m.a != nullptr && m.b != nullptr) {
            c.OnCollisionEnter2D(seenByA);
        }
    });
    if (m.a == nullptr || m.b == nullptr) {
        return;
    }
    const Collision2D seenByB{m.a, m.b, m.a->attachedRigidbody(), -m.relativeVelocity, m.point, -m.normal};
    DeliverToSide<false>(m.b, [&](Component& c) {
        if (m.a != nullptr && m.b != nullptr) {
            c.OnCollisionEnter2D(seenByB);
        }
    });
}

} // namespace engine
