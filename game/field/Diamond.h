#pragma once

#include "engine/Template.h"
#include "field/Item.h"

#include <memory>

namespace Brevane {

/// A bonus object in place of a block: the first ball or tap that touches it in the arena
/// collects it for the value of "diamond-dollar".
class Diamond : public Item {
public:
    /// Burst template "Prefabs/Particles/Diamond", loaded by the first diamond that starts.
    static std::shared_ptr<engine::Template> PARTICLE;

    /// Collects the diamond (once); nothing outside the arena.
    void Touch();
    void Explosion();

    void Start() override;
    /// Turns on its own, on the ring, angle and direction of the block it took the place of.
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace Brevane
