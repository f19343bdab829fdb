#pragma once

namespace Brevane::GameUtils {

/// Marks a configuration field as shown read-only by the configuration editor. Data only.
struct BvReadOnlyAttribute {};

} // namespace Brevane::GameUtils
