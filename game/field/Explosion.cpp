/*
 * Adjusts a particle burst on its own copy as it awakes: thinned first under reduced motion, then
 * coloured. Thinning is static so that Game can apply it to the confetti too; each call divides
 * again, so call it once per object.
 */
#include "field/Explosion.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/ParticleSystem.h"
#include "progress/Comfort.h"
#include "progress/Utils.h"

namespace Brevane {

void Explosion::ThinForComfort(engine::GameObject& o)
{
    if (!Comfort::ReducedMotion()) {
        return;
    }
    for (engine::ParticleSystem* particles : o.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        for (engine::ParticleSystem::Burst& burst : particles->settings.bursts) {
            // Rounds up so that a small burst never vanishes: 30 becomes 8, 1 stays 1 and 0 stays
            // 0.
            burst.count = (burst.count + REDUCED_SHARE - 1) / REDUCED_SHARE;
        }
        particles->settings.emissionRate /= static_cast<float>(REDUCED_SHARE);
    }
}

void Explosion::Awake()
{
    ThinForComfort(gameObject());
    const auto& colors = Utils::colors;
    const int index = engine::Random::Range(0, static_cast<int>(colors.size()));
    if (auto* particles = gameObject().GetComponent<engine::ParticleSystem>()) {
        particles->settings.startColor = Utils::StringToColor(colors[static_cast<std::size_t>(index)]);
    }
}

} // namespace Brevane
