/*
 * Plays effects and keeps the background music in line with the settings. An effect passes a time
 * gate kept per effect, then leaves as a named sound event. For music the selection is stored and
 * both sources are set again from it: muted and rescaled first, with at most one unmuted at the
 * end. That rescaling overwrites the sources' volumes, so their original values are captured
 * beforehand.
 */
#include "ui/SoundManager.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundEvents.h"
#include "progress/DataManager.h"
#include "progress/Volumes.h"

namespace Brevane {

void SoundManager::Start()
{
    effectTimes.clear();
    for (const auto& clip : {audioClipEffectShoot, audioClipEffectBlockBreak, audioClipEffectWinning}) {
        if (clip) {
            clip->LoadAudioData();
        }
    }
    UpdateSound();
}

bool SoundManager::CanPlayEffect(e_Effects effect)
{
    // The throttle first: a busy field asks many times a frame, and most asks end there.
    const float now = engine::Time::time();
    // Holds the time through which an effect stays blocked: a BlockHit accepted at 2.00 blocks
    // further hits through 2.08, but no other effect.
    auto it = effectTimes.find(effect);
    if (it != effectTimes.end() && it->second >= now) {
        return false;
    }
    // Refusing here stores no time, so asks made while effects are off don't delay the first one
    // after.
    if (!DataManager::GetSoundEffect()) {
        return false;
    }
    const float next = now + (effect == e_Effects::BlockHit ? DELAY_HIT : DELAY_EFFECT);
    if (it == effectTimes.end()) {
        effectTimes.emplace(effect, next);
    } else {
        it->second = next;
    }
    return true;
}

void SoundManager::PlayEffect(e_Effects effect)
{
    const char* name = nullptr;
    switch (effect) {
    case e_Effects::Shoot:
        name = "Shoot";
        break;
    case e_Effects::BlockBreak:
        name = "BlockBreak";
        break;
    case e_Effects::DiamondBreak:
        name = "DiamondBreak";
        break;
    case e_Effects::Winning:
        name = "Win";
        break;
    case e_Effects::Purchase:
        name = "Purchase";
        break;
    case e_Effects::Reward:
        name = "Reward";
        break;
    case e_Effects::BlockHit:
        name = "BlockHit";
        break;
    }
    if (name == nullptr || !CanPlayEffect(effect)) {
        return;
    }
    engine::SoundEvents::Fire(name, &transform(), true, Volumes::Effects());
    if (effect == e_Effects::Shoot) {
        engine::Debug::LogVerbose("FIRE SHOOT");
    }
}

void SoundManager::PlayMusic(e_Musics music)
{
    _music = music;
    UpdateSound();
}

void SoundManager::KeepMusicVolumes()
{
    // Captured only once: an own volume of 0.8 at music volume 0.5 sets the source to 0.4, and
    // capturing that again would give 0.2 on the next update.
    if (!_musicVolumes) {
        _musicVolumes = {audioSourceMusicMenu != nullptr ? audioSourceMusicMenu->volume() : 1,
                         audioSourceMusicGame != nullptr ? audioSourceMusicGame->volume() : 1};
    }
}

void SoundManager::UpdateSound()
{
    KeepMusicVolumes();
    engine::AudioSource* sources[] = {audioSourceMusicMenu, audioSourceMusicGame};
    for (std::size_t i = 0; i < 2; ++i) {
        if (sources[i] != nullptr) {
            sources[i]->SetMute(true);
            sources[i]->SetVolume((*_musicVolumes)[i] * Volumes::Music());
        }
    }
    if (!DataManager::GetSoundMusic()) {
        for (engine::AudioSource* s : sources) {
            if (s != nullptr) {
                s->Stop();
            }
        }
        return;
    }
    for (engine::AudioSource* s : sources) {
        if (s != nullptr) {
            s->Play();
        }
    }
    // Both sources are muted by now, so None or a missing source leaves silence.
    if (_music == e_Musics::Game && audioSourceMusicGame != nullptr) {
        audioSourceMusicGame->SetMute(false);
    } else if (_music == e_Musics::Menu && audioSourceMusicMenu != nullptr) {
        audioSourceMusicMenu->SetMute(false);
    }
}

} // namespace Brevane
