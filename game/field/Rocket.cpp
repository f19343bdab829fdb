#include "field/Rocket.h"

#include "engine/GameObject.h"
#include "field/AreaLimit.h"
#include "field/Block.h"
#include "field/Game.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
    // Read once for the whole search: the arena's size, the blocks other rockets chase, and the
    // field root's world pose, which places every listed block (they are all its children).
    const double areaScale = g->areaLimit()->transform().localScale().x;
    std::vector<const Block*> chased;
    for (const Rocket* rocket : g->GetRockets()) {
        if (rocket != this && rocket->_lastBlock.get() != nullptr) {
            chased.push_back(rocket->_lastBlock.get());
        }
    }
    const engine::Transform::Pose field = g->transform().WorldPose();
    const engine::Vector3 here = transform().position();
    float best = 1000;
    // The square of `best`'s distance: a block whose square is no smaller cannot be nearer (the
    // root is monotonic), so it is passed over before its filters and its root.
    float bestSquared = 0;
    Block* found = nullptr;
    g->ForEachBlock([&](Block* block) {
        const engine::Vector3 d = here - field.Apply(block->transform().localPosition());
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        if ((found != nullptr && squared >= bestSquared) || !Item::InArea(block->numLine(), areaScale) ||
            std::find(chased.begin(), chased.end(), block) != chased.end()) {
            return;
        }
        // As `Vector3::Distance` works it out.
        const float distance = std::sqrt(squared);
        if (found == nullptr || distance < best) {
            found = block;
            best = distance;
            bestSquared = squared;
        }
    });
    _lastBlock = found;
    return found;
}

} // namespace Brevane
