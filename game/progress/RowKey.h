#pragma once

#include "engine/Sprite.h"

#include <memory>
#include <string>

namespace Brevane {

/// What the upgrade and reset rows derive from their row key ("balls-nb").
class RowKey {
public:
    RowKey() = delete;

    /// No row has more levels than this.
    static constexpr int MAX_LEVEL_CAP = 1000;

    /// The key the row's level is stored under: the row key upper-cased ("BALLS-NB").
    [[nodiscard]] static std::string Field(const std::string& key);
    /// The row's icon, "Sprites/Shop/" + key; empty when the resources have none.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Icon(const std::string& key);
};

} // namespace Brevane
