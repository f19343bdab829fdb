#pragma once

#include "services/hub/BaseManager.h"
#include "services/sound/HapticPattern.h"
#include "services/sound/Haptics.h"

#include <map>
#include <memory>
#include <string>

namespace Brevane::GameUtils {

/// Haptic feedback of the services layer, obeying the build's `Vibration` feature and the
/// player's vibration toggle.
///
/// Each pattern operation throttles on a key of its own: the pattern's name, "-" and the caller's
/// `key` ("LightImpact-"); a call within `delta` seconds of game time of the last accepted call on
/// the same key plays nothing.
class VibrationManager : public BaseManager {
public:
    /// Plays the patterns; set by the scene. Without it nothing is felt.
    std::unique_ptr<Haptics> haptics;

    void Selection(float delta, const std::string& key);
    void Success(float delta, const std::string& key);
    void Warning(float delta, const std::string& key);
    void Failure(float delta, const std::string& key);
    void LightImpact(float delta, const std::string& key);
    void MediumImpact(float delta, const std::string& key);
    void HeavyImpact(float delta, const std::string& key);
    void RigidImpact(float delta, const std::string& key);
    void SoftImpact(float delta, const std::string& key);
    /// A heavy impact above 0.66, a medium one above 0.33, a light one otherwise.
    void SmartImpact(float impact, float delta, const std::string& key);

private:
    void Vibrate(HapticPattern pattern, float delta, const std::string& key);
    [[nodiscard]] bool IsOn() const;

    /// Throttle key to the game time from which it may vibrate again.
    std::map<std::string, float> _vibrations;
};

} // namespace Brevane::GameUtils
