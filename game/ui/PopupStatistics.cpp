/*
 * Builds the text of the statistics screen from a fixed table that pairs each label with a
 * function reading one figure from the saved progress. Figures runs those functions in table
 * order, and Show copies the results into the value texts by index before making the screen
 * visible. The screen keeps no figures of its own, so what it displays stays as it was when Show
 * ran, until Show runs again.
 */
#include "ui/PopupStatistics.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/Statistics.h"
#include "progress/Utils.h"

#include <cstdio>
#include <optional>

namespace Brevane {
namespace {

using Counter = Statistics::Counter;

std::string Amount(std::uint64_t n) { return Utils::DisplayNumber(n, "N"); }

// Hours are not wrapped into days and carry no leading zero: 3,725,000 ms is 3,725 s and reads
// "1:02:05", and 100 hours reads "100:00:00". Part seconds are dropped.
std::string Clock(std::uint64_t milliseconds)
{
    const std::uint64_t seconds = milliseconds / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
    return text;
}

std::string LevelTime(std::uint64_t milliseconds)
{
    // Rounds to the nearest tenth before splitting, so that a carry reaches the minutes: 59,960 ms
    // becomes 600 tenths and reads "1:00.0".
    const std::uint64_t tenths = (milliseconds + 50) / 100;
    char text[48];
    std::snprintf(text, sizeof text, "%llu:%02llu.%llu", static_cast<unsigned long long>(tenths / 600),
                  static_cast<unsigned long long>(tenths / 10 % 60), static_cast<unsigned long long>(tenths % 10));
    return text;
}

// The position in this table ties a row to its slot in `values`, so reordering rows here means
// reordering the texts wired there. The lambdas capture nothing, which lets them convert to the
// plain function pointer in Row.
constexpr auto ROWS = std::to_array<PopupStatistics::Row>({
    {"Lifetime coins", [] { return Utils::DisplayNumber(DataManager::GetCoinsTotal(), "C"); }},
    {"Coins since the shape changed", [] { return Utils::DisplayNumber(DataManager::GetCoinsShape(), "C"); }},
    {"Levels won", [] { return Amount(Statistics::Get(Counter::LevelsWon)); }},
    {"Blocks broken", [] { return Amount(Statistics::Get(Counter::BlocksBroken)); }},
    {"Diamonds collected", [] { return Amount(Statistics::Get(Counter::DiamondsCollected)); }},
    {"Taps", [] { return Amount(Statistics::Get(Counter::Taps)); }},
    {"Balls launched", [] { return Amount(Statistics::Get(Counter::BallsLaunched)); }},
    {"Videos watched", [] { return Amount(Statistics::Get(Counter::VideosWatched)); }},
    {"Arena resets", [] { return Amount(Statistics::Get(Counter::ArenaResets)); }},
    {"Shape resets", [] { return Amount(Statistics::Get(Counter::ShapeResets)); }},
    {"Play time", [] { return Clock(Statistics::GetPlayTime()); }},
    {"Fastest level at this arena size",
     [] {
         const std::optional<std::uint64_t> fastest = Statistics::GetFastestLevel();
         return fastest ? LevelTime(*fastest) : std::string("-");
     }},
});
static_assert(ROWS.size() == PopupStatistics::ROW_COUNT, "every row has a value text on the screen");

} // namespace

const std::array<PopupStatistics::Row, PopupStatistics::ROW_COUNT>& PopupStatistics::Rows() { return ROWS; }

std::array<std::string, PopupStatistics::ROW_COUNT> PopupStatistics::Figures()
{
    std::array<std::string, ROW_COUNT> figures;
    for (std::size_t i = 0; i < ROW_COUNT; ++i) {
        figures[i] = ROWS[i].figure();
    }
    return figures;
}

void PopupStatistics::Show()
{
    const std::array<std::string, ROW_COUNT> figures = Figures();
    for (std::size_t i = 0; i < ROW_COUNT; ++i) {
        // A slot with no text wired is skipped; the other rows still fill.
        if (values[i] != nullptr) {
            values[i]->text = figures[i];
        }
    }
    gameObject().SetActive(true);
}

void PopupStatistics::Hide() { gameObject().SetActive(false); }

void PopupStatistics::Awake()
{
    if (buttonClose != nullptr) {
        buttonClose->onClick.AddListener([this] { Hide(); });
    }
}

} // namespace Brevane
