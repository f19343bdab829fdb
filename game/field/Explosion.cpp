#include "field/Explosion.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/ParticleSystem.h"
#include "progress/Utils.h"

namespace Brevane {

void Explosion::Awake()
{
    const auto& colors = Utils::colors;
    const int index = engine::Random::Range(0, static_cast<int>(colors.size()));
    if (auto* particles = gameObject().GetComponent<engine::ParticleSystem>()) {
        particles->settings.startColor = Utils::StringToColor(colors[static_cast<std::size_t>(index)]);
    }
}

} // namespace Brevane
