#pragma once

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace Brevane {

/// The floating x10 marker of a bonus block: grows to twice its size, rises by 2 and fades out
/// over 0.4 s, then goes.
class X10 : public engine::Component {
public:
    static constexpr float SPEED = 0.4f;

    engine::SpriteRenderer* sRenderer = nullptr;

    void Start() override;
    void Update() override;
};

} // namespace Brevane
