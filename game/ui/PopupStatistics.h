#pragma once

#include "engine/Component.h"

#include <array>
#include <cstddef>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Brevane {

/// The statistics screen, opened from the settings: one row per figure, a label and its value,
/// and a close button. The values are read from the saved progress when the screen is shown.
class PopupStatistics : public engine::Component {
public:
    /// One row of the screen: its label, which is also its key in the language tables, and the
    /// text of its figure, read from the saved progress.
    struct Row {
        const char* label;
        std::string (*figure)();
    };
    static constexpr std::size_t ROW_COUNT = 12;
    /// The rows, in screen order.
    [[nodiscard]] static const std::array<Row, ROW_COUNT>& Rows();

    std::array<engine::Text*, ROW_COUNT> values{};
    engine::Button* buttonClose = nullptr;

    /// The figures of the rows, in screen order: amounts in the shop's short notation, the play
    /// time as hours:minutes:seconds, the fastest level as minutes:seconds and tenths ("-" before
    /// the first level won at this arena size).
    [[nodiscard]] static std::array<std::string, ROW_COUNT> Figures();

    /// Refreshes the values, then shows the screen.
    void Show();
    void Hide();

    /// Wires the close button, the first time the screen is shown.
    void Awake() override;
};

} // namespace Brevane
