#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/TurningGroup.h"

namespace Brevane {

class Game;

/// The blocks of one ring laid together: they turn at one speed, odd rings clockwise and even
/// rings counter-clockwise, while the game plays and the arena has reached the ring. Its object
/// is laid just before the ring's first block, so the ring turns where its blocks' own turns
/// would run in the frame. A ring left without blocks goes at its next update.
class Ring : public engine::Component {
public:
    void Setup(Game* game, int numLine, float speed);

    [[nodiscard]] int numLine() const { return _numLine; }
    [[nodiscard]] float speed() const { return _speed; }
    [[nodiscard]] engine::TurningGroup& group() { return _group; }
    [[nodiscard]] const engine::TurningGroup& group() const { return _group; }

    void Update() override;

private:
    engine::Ref<Game> _game;
    engine::TurningGroup _group;
    int _numLine = -1;
    float _speed = 0;
};

} // namespace Brevane
