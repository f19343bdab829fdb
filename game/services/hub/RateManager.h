#pragma once

#include "services/hub/BaseManager.h"
#include "services/hub/RatePopup.h"

#include <memory>

namespace Brevane::GameUtils {

/// Wraps the rate-the-app popup: set up at start when the configuration enables it. Nothing in
/// the app asks it to show.
class RateManager : public BaseManager {
public:
    /// The package; set by the scene.
    std::unique_ptr<RatePopup> popup;

    void Start() override;
    /// Asks for the popup, at once when `force`.
    void Show(bool force);
    /// The popup is up.
    [[nodiscard]] bool IsShow() const;
};

} // namespace Brevane::GameUtils
