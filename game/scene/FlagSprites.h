#pragma once

namespace Brevane {

/// The flags of the shipped languages, painted in code as simple stripes and crosses and
/// registered under "Sprites/I18n/" + language code, where the language button looks them up.
class FlagSprites {
public:
    /// Width and height of a flag's texture, in pixels.
    static constexpr int WIDTH = 120;
    static constexpr int HEIGHT = 80;

    /// Paints and registers the flags of "EN", "FR", "ES", "DE" and "RU"; a flag already
    /// registered is kept.
    static void RegisterAll();
};

} // namespace Brevane
