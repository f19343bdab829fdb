#pragma once

#include "engine/Color.h"

namespace Brevane {

/// The colours of the interface, one set for every screen: soft cream panels with deep ink text,
/// and accents deep enough to carry white labels (green buys, blue plays a video or follows a
/// link, coral cancels, orange is the warm call to play and carries ink). Every pair drawn
/// together keeps a contrast of 4.5:1 or more.
struct UiPalette {
    static constexpr engine::Color PANEL{0.99f, 0.97f, 0.92f, 1};
    static constexpr engine::Color PANEL_DARK{0.94f, 0.90f, 0.82f, 1};
    /// The HUD's band over the field: opaque, so the field never shows through its texts.
    static constexpr engine::Color BAND{0.99f, 0.97f, 0.92f, 1};
    static constexpr engine::Color CARD{1, 1, 1, 1};
    static constexpr engine::Color TEXT{0.16f, 0.18f, 0.22f, 1};
    static constexpr engine::Color TEXT_SOFT{0.36f, 0.38f, 0.42f, 1};
    static constexpr engine::Color TEXT_ON_ACCENT{1, 1, 1, 1};
    /// Ink on the warm accent (orange), where white would not read.
    static constexpr engine::Color TEXT_ON_WARM = TEXT;
    /// "#ffab26", the arena-reset colour and the call to play.
    static constexpr engine::Color ORANGE{1.0f, 171.0f / 255, 38.0f / 255, 1};
    static constexpr engine::Color CORAL{0.80f, 0.20f, 0.19f, 1};
    static constexpr engine::Color GREEN{0.10f, 0.50f, 0.24f, 1};
    static constexpr engine::Color BLUE{0, 0.40f, 0.76f, 1};
    /// The two answers of a choice that must weigh the same (the consent dialog's).
    static constexpr engine::Color CHOICE{0.16f, 0.30f, 0.52f, 1};
    static constexpr engine::Color TRACK{0.86f, 0.85f, 0.82f, 1};
    /// The face of an offer that cannot be taken yet (a price above the balance): flat and pale,
    /// its label in `TEXT_MUTED`, readable but plainly not the thing to press.
    static constexpr engine::Color MUTED{0.88f, 0.87f, 0.84f, 1};
    static constexpr engine::Color TEXT_MUTED{0.33f, 0.34f, 0.38f, 1};
    /// The deepest ink, on the warm reset colours and on `MUTED`.
    static constexpr engine::Color INK{0.08f, 0.08f, 0.10f, 1};
    /// The prestige rows of the shop stand apart from the upgrades: a deep violet card, its name
    /// in gold and its figures in white and lavender.
    static constexpr engine::Color PRESTIGE{0.20f, 0.15f, 0.33f, 1};
    static constexpr engine::Color PRESTIGE_BUTTON{0.36f, 0.29f, 0.55f, 1};
    static constexpr engine::Color PRESTIGE_GOLD{1.0f, 0.82f, 0.40f, 1};
    static constexpr engine::Color PRESTIGE_SOFT{0.80f, 0.76f, 0.92f, 1};
    /// The dimmed backdrop behind a popup.
    static constexpr engine::Color BACKDROP{0, 0, 0, 0.6f};
    static constexpr engine::Color INVISIBLE{1, 1, 1, 0};
    /// The tint of a button that cannot be pressed, over its face's colour: opaque, and dark
    /// enough that a white label keeps a contrast above 4.5:1 whatever that colour.
    static constexpr engine::Color DISABLED_TINT{0.45f, 0.45f, 0.45f, 1};
};

} // namespace Brevane
