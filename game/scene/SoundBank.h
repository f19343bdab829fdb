#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace Brevane {

/// The game's sounds, synthesised in code on first use: six short effects (a soft shot, a
/// crack, a chime, a winning arpeggio, a purchase's two notes, a reward's triad) and two music
/// loops (a calm menu, a livelier game). Registers them as resources under "Sounds/Effects/" and
/// "Sounds/Musics/" and the named sound events "Shoot", "BlockBreak", "DiamondBreak", "Win",
/// "Purchase" and "Reward".
class SoundBank {
public:
    static constexpr int RATE = 44100;

    static void RegisterAll();
    /// "Shoot", "BlockBreak", "DiamondBreak", "Win", "Purchase" or "Reward"; empty for any other
    /// name.
    [[nodiscard]] static std::shared_ptr<engine::AudioClip> Effect(const std::string& name);
    /// "Menu" or "Game"; empty for any other name.
    [[nodiscard]] static std::shared_ptr<engine::AudioClip> Music(const std::string& name);
};

} // namespace Brevane
