/*
 * Moves a ball through its states, driven by the game's status. When play begins, Update schedules
 * the launch; Moving then marks the ball as under way and pushes it. On a win the ball stops and
 * drifts to the centre. Every push goes through Push, which reads the booster at that moment.
 */
#include "field/Ball.h"

#include "bonus/BonusBooster.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "field/Game.h"
#include "progress/DataManager.h"
#include "progress/Statistics.h"
#include "ui/SoundManager.h"

#include <cmath>

namespace Brevane {

namespace {
bool BoosterRuns(const Game* g) { return g != nullptr && g->bonusBooster() != nullptr && g->bonusBooster()->isBonus(); }
} // namespace

void Ball::Start()
{
    Item::Start();
    SetSpeed(DataManager::iBallsSpeed().GetValue());
    SetPower(static_cast<std::uint64_t>(DataManager::iBallsPower().GetValue()));
    const Game* g = game();
    // Both parts are truncated to whole units; the sum is the drift speed toward the centre, in
    // units per second.
    _areaSize = static_cast<int>(DataManager::irAreaSize().GetValue()) +
                (g != nullptr ? static_cast<int>(g->level().radiusStart) : 0);
}

float Ball::GetSpeed() const { return BoosterRuns(game()) ? speed() * 2 : speed(); }

void Ball::Update()
{
    UpdateRotation();
    Game* g = game();
    if (g == nullptr) {
        return;
    }
    if (particleBooster != nullptr) {
        const bool show = BoosterRuns(g) && status == Status::Moving;
        // The particles are switched only when their state has to change.
        if (particleBooster->gameObject().activeSelf() != show) {
            particleBooster->gameObject().SetActive(show);
        }
    }
    if (g->status() == Game::Status::Playing && status == Status::Waiting) {
        // Leaving Waiting at once keeps the next frames from scheduling further launches.
        status = Status::Spawing;
        // With an interval of 0.5 s, ball 0 has no delay and ball 3 waits 1.5 s.
        Invoke(&Ball::Moving, DataManager::iBallsSpawn().GetValue() * static_cast<float>(_num));
    }
    if (g->status() == Game::Status::Winning) {
        if (status != Status::Stoping) {
            // The first winning frame only stops the body; the drift starts on the next one.
            status = Status::Stoping;
            if (rb != nullptr) {
                rb->SetVelocity({0, 0});
            }
        } else {
            const float step = engine::Time::deltaTime() * static_cast<float>(_areaSize);
            transform().SetPosition(engine::Vector3::MoveTowards(transform().position(), {0, 0, 0}, step));
        }
    }
}

void Ball::Moving()
{
    Game* g = game();
    // Play may end during the spawn delay, and a ball must not be launched into a won field.
    if (g == nullptr || g->status() != Game::Status::Playing) {
        return;
    }
    if (g->soundManager() != nullptr) {
        g->soundManager()->PlayEffect(SoundManager::e_Effects::Shoot);
    }
    status = Status::Moving;
    Statistics::Add(Statistics::Counter::BallsLaunched);
    AddForceRandom();
}

void Ball::AddForceRandom() { AddForce(static_cast<float>(engine::Random::Range(0, 360))); }

void Ball::AddForce(float degree)
{
    // Degrees become radians; with sine as x and cosine as y, 0 points up and 90 gives (1, 0), to
    // the right.
    const float a = degree * 0.017453292f;
    Push({std::sin(a), std::cos(a)});
}

void Ball::Push(engine::Vector2 direction)
{
    if (rb == nullptr) {
        return;
    }
    // The old motion is cleared so that the new push alone sets direction and speed instead of
    // adding to them.
    rb->SetVelocity({0, 0});
    rb->AddForce(direction * GetSpeed());
}

} // namespace Brevane
