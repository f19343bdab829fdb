#pragma once

#include "services/stores/AResourcesManager.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace Brevane::GameUtils {

/// The clip tables of the services sound manager, filled at creation from the resource folders
/// "Sounds/Effects" and "Sounds/Musics".
class SoundResourcesManager : public AResourcesManager {
public:
    static constexpr const char* EFFECTS_FOLDER = "Sounds/Effects";
    static constexpr const char* MUSICS_FOLDER = "Sounds/Musics";

    /// Clip name to clip.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> effects;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> musics;

    void Awake() override;
};

} // namespace Brevane::GameUtils
