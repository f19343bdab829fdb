#pragma once

#include <string>

namespace Brevane::GameUtils {

/// A partner of the ad network whose privacy policy the consent dialog can list.
struct PrivacyPartner {
    /// Name shown on the partner's button.
    std::string label;
    /// Address of the partner's privacy policy.
    std::string link;
    /// Listed in the consent dialog.
    bool display = false;
};

} // namespace Brevane::GameUtils
