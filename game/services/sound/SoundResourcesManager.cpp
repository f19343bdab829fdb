/*
 * Fills both clip tables from their folders in the creation step, after the base class's own step.
 */
#include "services/sound/SoundResourcesManager.h"

#include "engine/audio/AudioClip.h"

namespace Brevane::GameUtils {

void SoundResourcesManager::Awake()
{
    AResourcesManager::Awake();
    effects = LoadDictionary<engine::AudioClip>(EFFECTS_FOLDER);
    musics = LoadDictionary<engine::AudioClip>(MUSICS_FOLDER);
}

} // namespace Brevane::GameUtils
