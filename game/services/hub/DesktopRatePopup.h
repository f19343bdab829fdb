#pragma once

#include "services/hub/RatePopup.h"

namespace Brevane::GameUtils {

/// A desktop has no store to rate in: the popup logs that it was set up and never shows.
class DesktopRatePopup final : public RatePopup {
public:
    void SetStoreId(const std::string& storeId) override;
    void Show(bool force) override;
    [[nodiscard]] bool IsShowing() const override { return false; }
};

} // namespace Brevane::GameUtils
