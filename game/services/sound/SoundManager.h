#pragma once

#include "services/hub/BaseManager.h"
#include "services/sound/SoundElement.h"

#include <map>
#include <string>

namespace engine {
class AudioSource;
}

namespace Brevane::GameUtils {

class SoundResourcesManager;

/// The services layer's own sound: effects throttled per key, each key with a source of its own,
/// and one looping music source made on the first music request. Obeys the build's `SoundEffect`
/// and `SoundMusic` features and the player's toggles in the services store.
class SoundManager : public BaseManager {
public:
    /// Plays the effect clip `song` at `volume`, unless `song` + `key` played less than `delta`
    /// seconds of game time ago.
    void PlayEffect(const std::string& song, float volume, float delta, const std::string& key);

    /// The build has music and the player's music toggle is on.
    [[nodiscard]] bool CanMusic() const;
    /// Starts the music clip `song` from its beginning, looping, at `volume`.
    void PlayMusic(const std::string& song, float volume);
    /// Pauses the music, if any was made.
    void PauseMusic();
    /// Resumes the paused music while `CanMusic()`.
    void UnPauseMusic();
    /// Takes the clip off the music source.
    void StopMusic();
    /// Follows the player's music toggle only: resumes the music when on, pauses it when off.
    void CheckStartStopMusic();

    /// The creation step: makes the clip tables on a child object.
    void Awake() override;

private:
    [[nodiscard]] bool EffectsOn() const;
    [[nodiscard]] bool MusicToggleOn() const;

    engine::AudioSource* _audioSourceMusics = nullptr;
    /// Throttle key to its source and time.
    std::map<std::string, SoundElement> _effects;
    SoundResourcesManager* _rc = nullptr;
};

} // namespace Brevane::GameUtils
