#include "field/Rocket.h"

#include "engine/GameObject.h"
#include "field/AreaLimit.h"
#include "field/Block.h"
#include "field/Game.h"

#include <cmath>

namespace Brevane {

void Rocket::Start()
{
    Ball::Start();
    InvokeRepeating(&Rocket::UpdateChangeDirection, 0, 0.1f);
}

void Rocket::AddForceRandom() { UpdateChangeDirection(); }

void Rocket::UpdateChangeDirection()
{
    const Game* g = game();
    if (g == nullptr || g->status() != Game::Status::Playing || status != Status::Moving) {
        return;
    }
    const Block* target = GetCloserBlock();
    if (target == nullptr) {
        return; // keeps its current velocity
    }
    const engine::Vector3 d = target->transform().position() - transform().position();
    float h = std::atan(d.x / d.y) * 57.29578f;
    if ((h < 0 && d.x > 0) || (h >= 0 && !(d.y > 0))) {
        h += 180;
    }
    transform().SetRotation(-h);
    const float length = d.Length();
    if (length > 0) {
        Push({d.x / length, d.y / length});
    }
}

Block* Rocket::GetCloserBlock()
{
    const Game* g = game();
    _lastBlock.reset();
    if (g == nullptr || g->areaLimit() == nullptr) {
        return nullptr;
    }
    // Read once for the whole search: the arena's size, and the field root's world pose, which
    // places every listed block (they are all its children).
    const double areaScale = g->areaLimit()->transform().localScale().x;
    const std::vector<Rocket*> rockets = g->GetRockets();
    const engine::Transform::Pose field = g->transform().WorldPose();
    const engine::Vector3 here = transform().position();
    float best = 1000;
    Block* found = nullptr;
    g->ForEachBlock([&](Block* block) {
        if (!Item::InArea(block->numLine(), areaScale) || BlockFollowByOtherRocket(rockets, block)) {
            return;
        }
        const engine::Vector3 position = field.Apply(block->transform().localPosition());
        const float distance = engine::Vector3::Distance(here, position);
        if (found == nullptr || distance < best) {
            found = block;
            best = distance;
        }
    });
    _lastBlock = found;
    return found;
}

bool Rocket::BlockFollowByOtherRocket(const std::vector<Rocket*>& rockets, const Block* block) const
{
    for (const Rocket* rocket : rockets) {
        if (rocket != this && rocket->_lastBlock.get() == block) {
            return true;
        }
    }
    return false;
}

} // namespace Brevane
