#pragma once

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "progress/ComfortFrameCache.h"
#include "services/hub/BVBehaviour.h"

#include <array>
#include <cstddef>

namespace engine {
class Image;
}

namespace Brevane {

/// The coins that fly from a broken block (or a gift) to the coin counter at the top of the screen,
/// or from the counter to what they bought. A fixed pool of pictures, the oldest taken again when
/// every one is in flight, so the largest field costs at most `POOL_SIZE` pictures a frame;
/// nothing flies under reduced motion.
class CoinFlights : public BVBehaviour {
public:
    static constexpr std::size_t POOL_SIZE = 24;
    /// Coins a broken block sends.
    static constexpr int COINS_PER_BREAK = 3;
    /// Seconds from the block to the counter, and the delay between a break's coins.
    static constexpr float FLIGHT_SECONDS = 0.45f;
    static constexpr float STAGGER = 0.06f;

    /// The pool, created by the scene, every picture inactive.
    std::array<engine::Image*, POOL_SIZE> coins{};
    /// Where the coins land, reference pixels below the top edge, from the left.
    engine::Vector2 targetBelowTop{621, 193};

    /// Sends `count` coins from the field point `position` to the counter through the live pool,
    /// if any.
    static void Launch(engine::Vector3 position, int count = COINS_PER_BREAK);
    /// Sends `count` coins between two points of the layout, reference pixels from the bottom left.
    static void LaunchBetween(engine::Vector2 from, engine::Vector2 to, int count);
    /// Where the coins land in the counter, reference pixels from the bottom left.
    [[nodiscard]] static engine::Vector2 Counter();
    /// The coins in flight.
    [[nodiscard]] std::size_t Active() const;

    void Awake() override;
    void Update() override;

private:
    struct Flight {
        engine::Vector2 from;
        engine::Vector2 to;
        /// Sideways bow of the path, reference pixels.
        float bow = 0;
        /// Negative while the coin waits for its turn.
        float age = 0;
        bool active = false;
    };

    void Send(engine::Vector2 from, engine::Vector2 to, int count);
    [[nodiscard]] engine::Vector2 Target() const;
    void Place(std::size_t i);

    static engine::Ref<CoinFlights> _current;
    ComfortFrameCache _reducedMotion{&Comfort::ReducedMotion};
    std::array<Flight, POOL_SIZE> _flights{};
    std::size_t _next = 0;
};

} // namespace Brevane
