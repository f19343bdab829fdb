/*
 * Reads and flips two yes-or-no settings in the store and counts each change, so that
 * ComfortFrameCache can drop its answer within the same frame. The system's wish is only the
 * default handed to the read, so a stored choice wins over it.
 */
#include "progress/Comfort.h"

#include "progress/DataManager.h"

namespace Brevane {
namespace {

bool g_systemPrefersReducedMotion = false;
unsigned g_revision = 0;

} // namespace

bool Comfort::ReducedMotion()
{
    return DataManager::GetInt(KEY_REDUCED_MOTION, g_systemPrefersReducedMotion ? 1 : 0) == 1;
}

void Comfort::ToggleReducedMotion()
{
    DataManager::SetInt(KEY_REDUCED_MOTION, ReducedMotion() ? 0 : 1);
    ++g_revision;
}

void Comfort::SetSystemPrefersReducedMotion(bool reduced)
{
    g_systemPrefersReducedMotion = reduced;
    ++g_revision;
}

bool Comfort::GetFeedbackNumbers() { return DataManager::GetInt(KEY_FEEDBACK_NUMBERS, 1) == 1; }

void Comfort::ToggleFeedbackNumbers()
{
    DataManager::SetInt(KEY_FEEDBACK_NUMBERS, GetFeedbackNumbers() ? 0 : 1);
    ++g_revision;
}

bool Comfort::ShowFeedbackNumbers() { return GetFeedbackNumbers() && !ReducedMotion(); }

unsigned Comfort::Revision() { return g_revision; }

} // namespace Brevane
