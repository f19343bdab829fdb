#include "progress/Volumes.h"

#include "progress/DataManager.h"

#include <algorithm>
#include <cmath>

namespace Brevane {
namespace {

// A stored volume; anything outside 0..1 (a damaged save) is read clamped, a non-number as 1.
float Read(const char* key)
{
    const float v = DataManager::GetFloat(key, 1);
    return std::isnan(v) ? 1 : std::clamp(v, 0.0f, 1.0f);
}

void Step(const char* key, int steps)
{
    // Whole tenths, so that ten steps down from 1 reach 0 exactly.
    const float tenths = std::round(Read(key) / Volumes::STEP) + static_cast<float>(steps);
    DataManager::SetFloat(key, std::clamp(tenths * Volumes::STEP, 0.0f, 1.0f));
}

} // namespace

float Volumes::Effects() { return Read(KEY_EFFECTS); }
float Volumes::Music() { return Read(KEY_MUSIC); }
void Volumes::StepEffects(int steps) { Step(KEY_EFFECTS, steps); }
void Volumes::StepMusic(int steps) { Step(KEY_MUSIC, steps); }

} // namespace Brevane
