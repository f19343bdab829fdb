/*
 * Builds the field's game objects in code and registers a template for them under "Prefabs/..."
 * paths. RegisterAll has the sprites painted first, then pairs a path with a factory; Register
 * stores that factory without calling it, so objects are assembled when a template is used. The
 * Build functions hold what several templates share: a block, a projectile of a given kind, a
 * one-shot burst and a confetti shower. They return a finished object whose script already points
 * at its own renderer, body and collider, so those links live and die with the object.
 */
#include "scene/FieldPrefabs.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "field/BallRed.h"
#include "field/Block.h"
#include "field/Diamond.h"
#include "field/Explosion.h"
#include "field/Finger.h"
#include "field/Rocket.h"
#include "field/X10.h"
#include "scene/FieldSprites.h"
#include "scene/Palette.h"

#include <functional>
#include <memory>
#include <string>

namespace Brevane {
namespace {

using Factory = std::function<std::unique_ptr<engine::GameObject>()>;

// The path serves twice, as the lookup key and as a value inside the template, so the two cannot
// differ. The factory is moved in and must own whatever it captures, because it outlives this
// call.
void Register(const std::string& path, Factory build)
{
    engine::Resources::Register(path, std::make_shared<engine::Template>(engine::Template{path, std::move(build)}));
}

// Zero friction and full bounciness let a contact turn a ball without taking speed from it.
engine::PhysicsMaterial2D Bouncy() { return {.friction = 0, .bounciness = 1}; }

// The returned pointer is a view of a component held by the object; use it no longer than the
// object lives.
engine::CircleCollider2D* AddCircle(engine::GameObject& o, float radius, bool trigger)
{
    auto* c = o.AddComponent<engine::CircleCollider2D>();
    c->SetRadius(radius);
    c->SetTrigger(trigger);
    c->SetMaterial(Bouncy());
    return c;
}

// The shape number picks both pictures, so the resting sprite and its pop version match.
std::unique_ptr<engine::GameObject> BuildBlock(int shape)
{
    auto o = std::make_unique<engine::GameObject>("Block");
    o->tag = "Block";
    o->AddComponent<engine::SpriteRenderer>(FieldSprites::Block(shape), engine::Color::Black());
    // A kinematic body takes part in contacts, yet hits and gravity do not push it, so a struck
    // block keeps its place.
    o->AddComponent<engine::Rigidbody2D>(engine::Rigidbody2D::Def{.type = engine::BodyType::Kinematic});
    auto* block = o->AddComponent<Block>();
    block->popSprite = FieldSprites::BlockPop(shape);
    // One circle, solid to the balls; red balls and rockets cross it and meet it as a trigger.
    block->circleCollider = AddCircle(*o, FieldPrefabs::BLOCK_RADIUS, false);
    block->circleCollider->SetPassable(true);
    return o;
}

// BallKind has to offer pRend, rb, cCollider, trail and particleBooster, since they are filled in
// here by name; a kind lacking one does not compile.
template <class BallKind>
std::unique_ptr<engine::GameObject> BuildBall(const char* name, const char* tag, engine::Color color,
                                              std::shared_ptr<engine::Sprite> sprite)
{
    auto o = std::make_unique<engine::GameObject>(name);
    o->tag = tag;
    auto* ball = o->AddComponent<BallKind>();
    ball->pRend = o->AddComponent<engine::SpriteRenderer>(std::move(sprite), color);
    // Over the arena floor at -10 and its line at -5, under the finger at 5.
    ball->pRend->sortingOrder = 2;
    ball->rb =
        o->AddComponent<engine::Rigidbody2D>(engine::Rigidbody2D::Def{.type = engine::BodyType::Dynamic, .mass = 1});
    ball->cCollider = AddCircle(*o, FieldPrefabs::BALL_RADIUS, false);
    ball->trail = o->AddComponent<engine::TrailRenderer>();
    ball->trail->time = 0.25f;
    // The trail starts at 0.34 * 0.8 = 0.272 units, a little narrower than the ball, and tapers to
    // nothing.
    ball->trail->startWidth = FieldSprites::BALL_SIZE * 0.8f;
    ball->trail->endWidth = 0;
    // Both ends keep the ball's own colour and differ in opacity alone, so the tail fades out
    // without changing hue.
    ball->trail->startColor = color.WithAlpha(0.45f);
    ball->trail->endColor = color.WithAlpha(0);

    // The flame sits on a child object so that it can be switched on and off without touching the
    // ball.
    engine::GameObject* booster = o->CreateChild("Booster");
    engine::ParticleSystem::Settings fire;
    fire.startColor = Palette::BOOSTER;
    fire.startLifetime = {0.25f, 0.4f};
    fire.startSpeed = {0.3f, 0.8f};
    fire.startSize = {0.12f, 0.22f};
    fire.loop = true;
    fire.emissionRate = 40;
    fire.sprite = FieldSprites::Dot();
    ball->particleBooster = booster->AddComponent<engine::ParticleSystem>(fire);
    // The system loops, so an active child would burn from the moment the ball appears; it waits
    // here until something activates it.
    booster->SetActive(false);
    return o;
}

// The size, speed and lifetime arguments are upper ends, and the lower ends are fixed shares of
// them. A block's burst, with speed 5 and lifetime 0.55, gets speeds from 2 to 5 and lifetimes
// from 0.33 to 0.55.
std::unique_ptr<engine::GameObject> BuildBurst(const char* name, int count, float speed, float size, float lifetime,
                                               std::shared_ptr<engine::Sprite> sprite)
{
    auto o = std::make_unique<engine::GameObject>(name);
    engine::ParticleSystem::Settings burst;
    burst.startLifetime = {lifetime * 0.6f, lifetime};
    burst.startSpeed = {speed * 0.4f, speed};
    burst.startSize = {size * 0.6f, size};
    burst.duration = lifetime;
    // The whole count leaves at time 0, which makes it a single puff instead of a stream.
    burst.bursts = {{0, count}};
    // Whoever spawns a burst need not keep track of it: the object goes away when its particles
    // stop.
    burst.stopAction = engine::ParticleSystem::StopAction::Destroy;
    burst.sprite = std::move(sprite);
    o->AddComponent<engine::ParticleSystem>(burst);
    o->AddComponent<Explosion>();
    return o;
}

std::unique_ptr<engine::GameObject> BuildConfetti(const char* name, float tiltDegrees)
{
    auto o = std::make_unique<engine::GameObject>(name);
    // The tilt turns the whole emitter, so the left and right showers share these settings and
    // differ by -35 and 35 degrees.
    o->transform().SetLocalRotation(tiltDegrees);
    engine::ParticleSystem::Settings confetti;
    confetti.startLifetime = {1.2f, 2.0f};
    confetti.startSpeed = {6, 12};
    confetti.startSize = {0.25f, 0.45f};
    confetti.duration = 2;
    confetti.arc = 50;
    confetti.bursts = {{0, 70}, {0.25f, 50}};
    confetti.stopAction = engine::ParticleSystem::StopAction::Destroy;
    confetti.sprite = FieldSprites::Star();
    o->AddComponent<engine::ParticleSystem>(confetti);
    // Every piece of a burst takes one palette colour; two bursts each side mix them.
    o->AddComponent<Explosion>();
    return o;
}

} // namespace

void FieldPrefabs::RegisterAll()
{
    // The factories below fetch sprites that are painted on first request; asking for them now
    // keeps that painting out of play.
    FieldSprites::RegisterAll();
    for (int shape = 1; shape <= 6; ++shape) {
        // The shape is captured by value because the factory runs after the loop variable is gone.
        Register("Prefabs/Blocks/" + std::to_string(shape), [shape] { return BuildBlock(shape); });
    }
    // Ball and BallRed share one white picture; the tint, the tag and the script tell them apart.
    Register("Prefabs/Ball", [] { return BuildBall<Ball>("Ball", "Ball", Palette::BALL, FieldSprites::Ball()); });
    Register("Prefabs/BallRed",
             [] { return BuildBall<BallRed>("BallRed", "BallRed", Palette::BALL_RED, FieldSprites::Ball()); });
    Register("Prefabs/Rocket",
             [] { return BuildBall<Rocket>("Rocket", "Rocket", Palette::ROCKET, FieldSprites::Rocket()); });
    Register("Prefabs/Diamond", [] {
        auto o = std::make_unique<engine::GameObject>("Diamond");
        o->tag = "Diamond";
        o->AddComponent<engine::SpriteRenderer>(FieldSprites::Gem(), Palette::DIAMOND);
        o->AddComponent<engine::Rigidbody2D>(engine::Rigidbody2D::Def{.type = engine::BodyType::Kinematic});
        // A trigger reports the touch without a bounce, so a ball flies on through the diamond.
        AddCircle(*o, DIAMOND_RADIUS, true);
        o->AddComponent<Diamond>();
        return o;
    });
    Register("Prefabs/Finger", [] {
        auto o = std::make_unique<engine::GameObject>("Finger");
        o->AddComponent<engine::SpriteRenderer>(FieldSprites::Tap(), Palette::TAP)->sortingOrder = 5;
        o->AddComponent<Finger>();
        return o;
    });
    Register("Prefabs/Particles/Block",
             [] { return BuildBurst("ParticlesBlock", 14, 5, 0.22f, 0.55f, FieldSprites::Dot()); });
    Register("Prefabs/Particles/Diamond",
             [] { return BuildBurst("ParticlesDiamond", 24, 6, 0.3f, 0.8f, FieldSprites::Star()); });
    Register("Prefabs/Particles/WinConfettiLeft", [] { return BuildConfetti("WinConfettiLeft", -35); });
    Register("Prefabs/Particles/WinConfettiRight", [] { return BuildConfetti("WinConfettiRight", 35); });
    // The marker gets a picture and a script but no body or collider, so balls do not collide with
    // it.
    Register("Prefabs/x10", [] {
        auto o = std::make_unique<engine::GameObject>("x10");
        auto* x10 = o->AddComponent<X10>();
        x10->sRenderer = o->AddComponent<engine::SpriteRenderer>(FieldSprites::Star(), Palette::X10);
        return o;
    });
}

} // namespace Brevane
