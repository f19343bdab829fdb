#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevane {

/// The game's sounds, synthesised in code on first use: seven short effects (a soft shot, a
/// block's knock in five pitches, a crack, a chime, a winning arpeggio, a purchase's two notes, a
/// reward's triad) and two music loops (a calm menu, a livelier game). Registers them as
/// resources under "Sounds/Effects/" and "Sounds/Musics/" and the named sound events "Shoot",
/// "BlockHit" (its pitches taking turns), "BlockBreak", "DiamondBreak", "Win", "Purchase" and
/// "Reward".
class SoundBank {
public:
    static constexpr int RATE = 44100;

    static void RegisterAll();
    /// "Shoot", "BlockHit", "BlockBreak", "DiamondBreak", "Win", "Purchase" or "Reward"; empty for
    /// any other name.
    [[nodiscard]] static std::shared_ptr<engine::AudioClip> Effect(const std::string& name);
    /// The block's hit at each of its pitches, in the order they take turns.
    [[nodiscard]] static std::vector<std::shared_ptr<engine::AudioClip>> HitVariants();
    /// "Menu" or "Game"; empty for any other name.
    [[nodiscard]] static std::shared_ptr<engine::AudioClip> Music(const std::string& name);
};

} // namespace Brevane
