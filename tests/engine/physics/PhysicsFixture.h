#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

/// Records every contact its object hears about.
class ContactLog : public Component {
public:
    struct Hit {
        Collider2D* collider;
        Collider2D* otherCollider;
        Vector2 normal;
        Vector2 relativeVelocity;
    };
    std::vector<Hit> collisions;
    std::vector<Collider2D*> triggers;

    void OnCollisionEnter2D(const Collision2D& c) override
    {
        collisions.push_back({c.collider, c.otherCollider, c.normal, c.relativeVelocity});
    }
    void OnTriggerEnter2D(Collider2D& other) override { triggers.push_back(&other); }
};

constexpr float STEP = 0.02f;
constexpr PhysicsMaterial2D BOUNCY{.friction = 0.0f, .bounciness = 1.0f};

/// An engine with helpers that build the field's kinds of objects; one frame is one step.
class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;

    GameObject* Root(const std::string& name = "root") { return engine.scene().CreateRoot(name); }

    /// A dynamic ball of radius `radius` at `at` flying at `velocity`, bounce 1, friction 0.
    Rigidbody2D* Ball(Vector2 at, Vector2 velocity, float radius = 0.1f)
    {
        GameObject* o = Root("ball");
        o->transform().SetPosition(Vector3(at));
        o->AddComponent<CircleCollider2D>(radius)->SetMaterial(BOUNCY);
        return o->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.velocity = velocity});
    }

    /// A static chain through `points`, in world units.
    EdgeCollider2D* Wall(std::vector<Vector2> points)
    {
        return Root("wall")->AddComponent<EdgeCollider2D>(std::move(points));
    }

    /// The arena ring: a closed loop of 101 points of radius 1.5, under an object of scale `scale`.
    EdgeCollider2D* Ring(float scale)
    {
        std::vector<Vector2> points;
        float angle = 0;
        for (int i = 0; i <= 100; ++i) {
            const float a = angle * 0.017453292f;
            points.push_back({std::sin(a) * 1.5f, std::cos(a) * 1.5f});
            angle += 360.0f / 100.0f;
        }
        GameObject* o = Root("ring");
        o->transform().SetLocalScale({scale, scale, scale});
        auto* edge = o->AddComponent<EdgeCollider2D>(std::move(points));
        edge->SetMaterial(BOUNCY);
        return edge;
    }

    /// A kinematic block: a solid circle on the body's object and a trigger circle on a child.
    GameObject* Block(Vector2 at, float radius = 0.6f)
    {
        GameObject* o = Root("block");
        o->tag = "Block";
        o->transform().SetPosition(Vector3(at));
        o->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.type = BodyType::Kinematic});
        o->AddComponent<CircleCollider2D>(radius);
        o->CreateChild("trigger")->AddComponent<CircleCollider2D>(radius)->SetTrigger(true);
        return o;
    }

    void Steps(int count) { engine.Frames(count, STEP); }

    static Vector2 Position(const Rigidbody2D* body) { return body->transform().position().xy(); }
};

} // namespace physics_test
