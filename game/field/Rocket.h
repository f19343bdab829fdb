#pragma once

#include "engine/Ref.h"
#include "field/Ball.h"

namespace Brevane {

class Block;

/// A ball that chases blocks: ten times a second it picks the nearest block in the arena that no
/// other rocket chases, turns to face it and flies straight at it.
class Rocket : public Ball {
public:
    /// Searches the target and keeps it in `lastBlock`; none when no block qualifies.
    Block* GetCloserBlock();
    /// One aiming step; every 0.1 s while the rocket moves.
    void UpdateChangeDirection();
    /// The launch is an aiming step instead of a random direction.
    void AddForceRandom() override;

    [[nodiscard]] Block* lastBlock() const { return _lastBlock.get(); }

    void Start() override;

protected:
    engine::Ref<Block> _lastBlock;
};

} // namespace Brevane
