#include "progress/Comfort.h"

#include "progress/DataManager.h"

namespace Brevane {
namespace {

bool g_systemPrefersReducedMotion = false;

} // namespace

bool Comfort::ReducedMotion()
{
    return DataManager::GetInt(KEY_REDUCED_MOTION, g_systemPrefersReducedMotion ? 1 : 0) == 1;
}

void Comfort::ToggleReducedMotion() { DataManager::SetInt(KEY_REDUCED_MOTION, ReducedMotion() ? 0 : 1); }

void Comfort::SetSystemPrefersReducedMotion(bool reduced) { g_systemPrefersReducedMotion = reduced; }

bool Comfort::GetFeedbackNumbers() { return DataManager::GetInt(KEY_FEEDBACK_NUMBERS, 1) == 1; }

void Comfort::ToggleFeedbackNumbers() { DataManager::SetInt(KEY_FEEDBACK_NUMBERS, GetFeedbackNumbers() ? 0 : 1); }

bool Comfort::ShowFeedbackNumbers() { return GetFeedbackNumbers() && !ReducedMotion(); }

} // namespace Brevane
