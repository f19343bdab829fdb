#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <array>
#include <cstddef>

namespace engine {
class Image;
}

namespace Brevane {

/// Confetti falling across the field from under the play screen's band, turning over as it
/// falls: a won level, a reset. A fixed set of pieces, shown for `SECONDS`; a new burst starts
/// them again. Nothing falls under reduced motion.
class Confetti : public engine::Component {
public:
    static constexpr std::size_t PIECES = 36;
    static constexpr float SECONDS = 2.4f;

    /// Set by the scene, every one hidden.
    std::array<engine::Image*, PIECES> pieces{};

    /// Starts a burst through the live confetti, if any.
    static void Burst();
    [[nodiscard]] bool falling() const { return _falling; }

    void Awake() override;
    void Update() override;

private:
    void Run(bool falling);
    void Animate();

    static engine::Ref<Confetti> _current;
    bool _falling = false;
    float _elapsed = 0;
};

} // namespace Brevane
