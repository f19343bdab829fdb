/*
 * Plays throttled effects and one looping music track, each subject to a configuration flag and a
 * stored player toggle. Awake creates the child whose clips are looked up by name at play time.
 * Audio sources are made on first use and kept: one for each effect throttle key, and a single one
 * for music. A PlayMusic call refused while music is off does not remember its song, so
 * CheckStartStopMusic acts only on a source that an earlier call created.
 */
#include "services/sound/SoundManager.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "services/hub/BVManager.h"
#include "services/sound/SoundResourcesManager.h"
#include "services/stores/BVConfig.h"
#include "services/stores/BVDataManager.h"

namespace Brevane::GameUtils {

void SoundManager::Awake()
{
    BaseManager::Awake();
    _rc = gameObject().CreateChild("SoundResourcesManager")->AddComponent<SoundResourcesManager>();
}

// Without a hub or store the player's toggle counts as on, and the configuration alone decides.
bool SoundManager::EffectsOn() const
{
    const BVDataManager* data = bvManager() != nullptr ? bvManager()->dataManager() : nullptr;
    return config().SoundEffect && (data == nullptr || data->GetSoundEffect());
}

bool SoundManager::MusicToggleOn() const
{
    const BVDataManager* data = bvManager() != nullptr ? bvManager()->dataManager() : nullptr;
    return data != nullptr ? data->GetSoundMusic() : BVDataManager::DEFAULT_SOUNDMUSIC == 1;
}

bool SoundManager::CanMusic() const { return config().SoundMusic && MusicToggleOn(); }

void SoundManager::PlayEffect(const std::string& song, float volume, float delta, const std::string& key)
{
    if (!EffectsOn() || _rc == nullptr) {
        return;
    }
    // The same song under two keys gets two sources and two throttle windows, so neither call
    // holds back the other or changes its volume.
    const std::string throttleKey = song + key;
    const float now = engine::Time::time();
    auto it = _effects.find(throttleKey);
    // With a delta of 0.5, an effect played at time 10 is refused until 10.5 and plays again from
    // that moment on.
    if (it != _effects.end() && now < it->second.time) {
        return;
    }
    // Looked up before a source is made, so an unknown name leaves no child object and no throttle
    // entry behind.
    const auto clip = _rc->effects.find(song);
    if (clip == _rc->effects.end()) {
        engine::Debug::LogError("[SOUNDMANAGER] EFFECT NOT FOUND " + song);
        return;
    }
    if (it == _effects.end()) {
        engine::GameObject* holder = gameObject().CreateChild("AudioSourceEffects-" + song);
        it = _effects.emplace(throttleKey, SoundElement{holder->AddComponent<engine::AudioSource>(), 0}).first;
    }
    SoundElement& element = it->second;
    element.time = now + delta;
    element.audioSource->SetVolume(volume);
    // Over whatever the source still plays; heard at the source's volume, which is `volume`.
    element.audioSource->PlayOneShot(clip->second);
}

void SoundManager::PlayMusic(const std::string& song, float volume)
{
    if (!CanMusic() || _rc == nullptr) {
        return;
    }
    if (_audioSourceMusics == nullptr) {
        _audioSourceMusics =
            gameObject()
                .CreateChild("AudioSourceMusics")
                ->AddComponent<engine::AudioSource>(engine::AudioSource::Def{.clip = nullptr, .loop = true});
    }
    const auto clip = _rc->musics.find(song);
    // An unknown song returns before the source is touched, so music already playing goes on.
    if (clip == _rc->musics.end()) {
        engine::Debug::LogError("[SOUNDMANAGER] MUSIC NOT FOUND " + song);
        return;
    }
    _audioSourceMusics->SetClip(clip->second);
    _audioSourceMusics->SetVolume(volume);
    _audioSourceMusics->Play();
}

void SoundManager::PauseMusic()
{
    if (_audioSourceMusics != nullptr) {
        _audioSourceMusics->Pause();
    }
}

void SoundManager::UnPauseMusic()
{
    // Checks the switches again, so a caller that pairs this with PauseMusic does not bring back
    // music the player has turned off meanwhile.
    if (_audioSourceMusics != nullptr && CanMusic()) {
        _audioSourceMusics->UnPause();
    }
}

void SoundManager::StopMusic()
{
    if (_audioSourceMusics != nullptr) {
        // The source itself stays, without a clip, for the next PlayMusic to reuse.
        _audioSourceMusics->SetClip(nullptr);
    }
}

void SoundManager::CheckStartStopMusic()
{
    if (_audioSourceMusics == nullptr) {
        return;
    }
    // The player's toggle is enough here: the source exists only after PlayMusic has passed
    // CanMusic, which includes the configuration flag.
    if (MusicToggleOn()) {
        _audioSourceMusics->UnPause();
    } else {
        _audioSourceMusics->Pause();
    }
}

} // namespace Brevane::GameUtils
