#pragma once

#include "engine/Component.h"

namespace Brevane {

/// The menu between levels.
class CanvasMenu : public engine::Component {
public:
    /// Shows or hides the menu.
    void SetShow(bool show);
};

} // namespace Brevane
