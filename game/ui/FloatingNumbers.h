#pragma once

#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "progress/ComfortFrameCache.h"
#include "services/hub/BVBehaviour.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {
class Text;
}

namespace Brevane {

/// The "+N" numbers that rise from a hit or broken block or a collected diamond and fade out, drawn over
/// the field. A fixed pool of texts: when every one is in flight the oldest is taken, so the
/// largest field costs at most `POOL_SIZE` texts a frame, each written once. Shown only while the
/// comfort settings show feedback numbers.
class FloatingNumbers : public BVBehaviour {
public:
    static constexpr std::size_t POOL_SIZE = 24;
    /// Seconds a number lives, and field units it rises meanwhile.
    static constexpr float LIFETIME = 0.8f;
    static constexpr float RISE = 0.6f;

    /// The pool, created by the scene, every text inactive.
    std::array<engine::Text*, POOL_SIZE> texts{};

    /// Shows "+`amount`" at the field point `position` through the live pool, if any.
    static void Spawn(engine::Vector3 position, std::uint64_t amount);
    /// The numbers in flight.
    [[nodiscard]] std::size_t Active() const;

    void Awake() override;
    void Update() override;

private:
    struct Flight {
        engine::Vector3 position;
        std::uint64_t amount = 0;
        float age = 0;
        bool active = false;
        /// Shown since the last update, its text not written yet.
        bool fresh = false;
    };

    void Show(engine::Vector3 position, std::uint64_t amount);
    /// Puts text `i` where the camera shows its field point.
    void Place(std::size_t i);

    static engine::Ref<FloatingNumbers> _current;
    ComfortFrameCache _shown{&Comfort::ShowFeedbackNumbers};
    std::array<Flight, POOL_SIZE> _flights{};
    std::size_t _next = 0;
};

} // namespace Brevane
