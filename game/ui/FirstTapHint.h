#pragma once

#include "services/hub/BVBehaviour.h"

namespace engine {
class GameObject;
}

namespace Brevane {

/// "Tap the blocks!" and the game's title over the field of the first level, until the player's
/// first tap there; once gone they are never shown again (the store remembers it under
/// `KEY_DONE`).
class FirstTapHint : public BVBehaviour {
public:
    static constexpr const char* KEY_DONE = "HINT_TAP_DONE";

    /// The hint's text object, hidden while the hint is not due.
    engine::GameObject* hint = nullptr;
    /// The game's title, shown and hidden with the hint.
    engine::GameObject* title = nullptr;

    void Update() override;
};

} // namespace Brevane
