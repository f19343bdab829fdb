/*
 * Forwards each call to the current engine's physics world, looked up anew through
 * PhysicsSystem::Current(), so no state is kept here.
 */
#include "engine/physics/Physics2D.h"

#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "physics/PhysicsSystem.h"

namespace engine {

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore)
{
    PhysicsSystem::Current().world().SetIgnored(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b)
{
    return PhysicsSystem::Current().world().IsIgnored(a.id(), b.id());
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore)
{
    PhysicsSystem::Current().world().SetLayersIgnored(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return PhysicsSystem::Current().world().LayersIgnored(a, b); }

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius)
{
    PhysicsWorld& world = PhysicsSystem::Current().world();
    // Transforms may have moved since the last sync, and the disc is tested against their current
    // places. Passing false leaves out the kinematic velocities, which belong to a step's sync.
    world.Sync(Time::fixedDeltaTime(), false);
    std::vector<Collider2D*> out;
    world.OverlapCircle(point, radius, out);
    return out;
}

} // namespace engine
