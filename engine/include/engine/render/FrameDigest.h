#pragma once

#include <cstdint>

namespace engine {

class Scene;
class UISystem;

/// A digest of everything a front end draws in a frame: the main camera, each renderer of the
/// draw list with what it shows (sprite, colour, world placement, line and trail points,
/// particles), and each graphic of the interface (rectangle, clip, colour, sprite, text). Two
/// frames with equal digests show the same picture, so a front end may skip drawing a frame whose
/// digest did not change and spend nothing while nothing moves.
class FrameDigest {
public:
    /// The digest of `scene` and, when given, of the interface `ui` holds.
    [[nodiscard]] static std::uint64_t Of(const Scene& scene, UISystem* ui);
};

} // namespace engine
