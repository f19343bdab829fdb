#pragma once

#include <array>

namespace Brevane {

/// The player's reading settings, kept in the saved progress store under keys of their own: the
/// notation of large amounts and the size of the interface's texts. A stored value that is not
/// one of the choices reads as the default, with a log line.
class DisplaySettings {
public:
    DisplaySettings() = delete;

    /// How `Utils::DisplayNumber` writes amounts from 1000 on (below, always the whole number).
    /// The value of each is what the save stores.
    enum class Notation {
        /// One decimal and a suffix up to T, past which the quotient grows ("1,000.0T" for
        /// 10^15); the default.
        Short = 0,
        /// Three significant digits and a power of ten ("1.84e19").
        Scientific = 1,
        /// Three significant digits and a power of ten that is a multiple of three ("18.4e18").
        Engineering = 2,
        /// Every digit, with the locale's group separators.
        Full = 3,
        /// The short notation going on past T with Qa and Qi ("18.4Qi" for 2^64 - 1).
        ShortToQi = 4,
    };
    /// The choices, in the order the settings step through them.
    static constexpr std::array<Notation, 5> NOTATIONS{Notation::Short, Notation::ShortToQi, Notation::Scientific,
                                                       Notation::Engineering, Notation::Full};
    /// Text sizes offered, percent of the layout's own sizes.
    static constexpr std::array<int, 3> TEXT_SIZES{100, 125, 150};

    /// Stored keys (the progress store adds its suffix).
    static constexpr const char* KEY_NOTATION = "NUMBERNOTATION";
    static constexpr const char* KEY_TEXT_SIZE = "TEXTSIZE";

    [[nodiscard]] static Notation GetNotation();
    static void SetNotation(Notation notation);
    /// Stores the notation after the current one, wrapping, and returns it.
    static Notation NextNotation();
    /// The language key of the notation's name in the settings ("Numbers: short").
    [[nodiscard]] static const char* NotationLabel(Notation notation);

    /// The stored text size, one of `TEXT_SIZES`.
    [[nodiscard]] static int GetTextSize();
    static void SetTextSize(int percent);
    /// Stores the text size after the current one, wrapping, and returns it.
    static int NextTextSize();
    /// Hands the stored text size to the engine's texts; `SetTextSize` does it too.
    static void ApplyTextSize();
};

} // namespace Brevane
