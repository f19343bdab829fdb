#pragma once

#include <string>
#include <utility>

namespace Brevane::GameUtils {

/// Hides a configuration field in the configuration editor while the bool field
/// `ConditionalSourceField` of the same asset equals `HideWhenEqualToValue`. Data only.
struct BvBoolHideAttribute {
    BvBoolHideAttribute(std::string conditionalSourceField, bool hideWhenEqualToValue)
        : ConditionalSourceField(std::move(conditionalSourceField)), HideWhenEqualToValue(hideWhenEqualToValue)
    {}

    std::string ConditionalSourceField;
    bool HideWhenEqualToValue = false;
};

} // namespace Brevane::GameUtils
