/*
 * Keeps each statistic as one stored amount: additions read it, add without wrapping past 64 bits
 * and store the sum, while the fastest level is replaced only by a shorter time.
 */
#include "progress/Statistics.h"

#include "progress/DataManager.h"
#include "progress/Utils.h"

namespace Brevane {
namespace {

const char* KeyOf(Statistics::Counter counter)
{
    // The enumerator is the index, so VideosWatched, 5, gives STAT_VIDEOS; at throws for a value
    // outside the table.
    return Statistics::COUNTER_KEYS.at(static_cast<std::size_t>(counter));
}

} // namespace

void Statistics::Add(Counter counter, std::uint64_t n)
{
    DataManager::SetAmount(KeyOf(counter), Utils::SaturatingAdd(Get(counter), n));
}

std::uint64_t Statistics::Get(Counter counter) { return DataManager::GetAmount(KeyOf(counter)); }

void Statistics::AddPlayTime(std::uint64_t milliseconds)
{
    DataManager::SetAmount(KEY_PLAY_TIME, Utils::SaturatingAdd(GetPlayTime(), milliseconds));
}

std::uint64_t Statistics::GetPlayTime() { return DataManager::GetAmount(KEY_PLAY_TIME); }

void Statistics::LevelWon(std::uint64_t milliseconds)
{
    Add(Counter::LevelsWon);
    const std::optional<std::uint64_t> fastest = GetFastestLevel();
    if (!fastest || milliseconds < *fastest) {
        DataManager::SetAmount(KEY_FASTEST, milliseconds);
    }
}

std::optional<std::uint64_t> Statistics::GetFastestLevel()
{
    // A missing key means no record yet, which keeps it apart from a stored time of 0.
    if (!DataManager::HasKey(KEY_FASTEST)) {
        return std::nullopt;
    }
    return DataManager::GetAmount(KEY_FASTEST);
}

void Statistics::ForgetFastestLevel() { DataManager::DeleteKey(KEY_FASTEST); }

} // namespace Brevane
