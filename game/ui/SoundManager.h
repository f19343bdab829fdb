#pragma once

#include "engine/Component.h"

#include <array>
#include <map>
#include <memory>
#include <optional>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace Brevane {

/// The game's sound controller: the effects as named sound events with a per-effect throttle,
/// and the menu or game music on two looping sources (one audible, or none). Effects play at the
/// effects volume and the music at its sources' own volume times the music volume.
class SoundManager : public engine::Component {
public:
    /// Minimum game time between two plays of the same effect, seconds.
    static constexpr float DELAY_EFFECT = 0.05f;
    /// The same for the hit of a block: a full field hits hundreds of blocks a second, and a
    /// dozen ticks a second read as a busy field without a drone.
    static constexpr float DELAY_HIT = 0.08f;

    enum class e_Effects : int {
        Shoot = 0,
        BlockBreak = 1,
        DiamondBreak = 2,
        Winning = 3,
        Purchase = 4,
        Reward = 5,
        BlockHit = 6,
    };
    enum class e_Musics : int { None = 0, Menu = 1, Game = 2 };

    engine::AudioSource* audioSourceMusicMenu = nullptr;
    engine::AudioSource* audioSourceMusicGame = nullptr;
    std::shared_ptr<engine::AudioClip> audioClipEffectShoot;
    std::shared_ptr<engine::AudioClip> audioClipEffectBlockBreak;
    std::shared_ptr<engine::AudioClip> audioClipEffectWinning;

    /// Plays one effect, subject to the sound-effect toggle and the throttle.
    void PlayEffect(e_Effects effect);
    /// The toggle and throttle test; records the next allowed time when it answers true.
    bool CanPlayEffect(e_Effects effect);
    /// Selects the music and applies it at once.
    void PlayMusic(e_Musics music);
    /// Applies the music toggle, the music volume and the selected music to both sources.
    void UpdateSound();

    [[nodiscard]] e_Musics music() const { return _music; }

    void Start() override;

private:
    /// The music sources' own volumes, taken before the music volume first scales them.
    void KeepMusicVolumes();

    std::map<e_Effects, float> effectTimes;
    std::optional<std::array<float, 2>> _musicVolumes;
    e_Musics _music = e_Musics::Menu;
};

} // namespace Brevane
