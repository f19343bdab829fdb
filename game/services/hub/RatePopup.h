#pragma once

#include <string>

namespace Brevane::GameUtils {

/// The rate-the-app popup package.
class RatePopup {
public:
    virtual ~RatePopup() = default;

    /// Tells the package which store page to rate.
    virtual void SetStoreId(const std::string& storeId) = 0;
    /// Asks for the popup, at once when `force`, otherwise subject to the package's own rules.
    virtual void Show(bool force) = 0;
    [[nodiscard]] virtual bool IsShowing() const = 0;
};

} // namespace Brevane::GameUtils
