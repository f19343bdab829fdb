/*
 * Turns the saved counters and times into display texts and copies them into the rows of the
 * screen. Figures builds the texts without touching the scene, and Show writes them by position
 * before activating the panel. They are not refreshed while the screen stays open.
 */
#include "ui/PopupStatistics.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/Statistics.h"
#include "progress/Utils.h"

#include <cstdio>

namespace Brevane {
namespace {

using Counter = Statistics::Counter;

std::string Amount(std::uint64_t n) { return Utils::DisplayNumber(n, "N"); }

std::string Clock(std::uint64_t milliseconds)
{
    // Part seconds are dropped, and hours are not wrapped into days. For example, 3725999 ms gives
    // 3725 seconds, shown as 1:02:05.
    const std::uint64_t seconds = milliseconds / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
    return text;
}

std::string LevelTime(std::uint64_t milliseconds)
{
    // Adding 50 rounds to the nearest tenth before the split, so a carry reaches the minutes. For
    // example, 59960 ms gives 600 tenths, shown as 1:00.0 and not as 0:60.0.
    const std::uint64_t tenths = (milliseconds + 50) / 100;
    char text[48];
    std::snprintf(text, sizeof text, "%llu:%02llu.%llu", static_cast<unsigned long long>(tenths / 600),
                  static_cast<unsigned long long>(tenths / 10 % 60), static_cast<unsigned long long>(tenths % 10));
    return text;
}

} // namespace

std::array<std::string, PopupStatistics::ROW_COUNT> PopupStatistics::Figures()
{
    const std::optional<std::uint64_t> fastest = Statistics::GetFastestLevel();
    // The order must match LABELS, since rows are paired by index alone; adding a figure means
    // changing ROW_COUNT, LABELS and this list together.
    return {Utils::DisplayNumber(DataManager::GetCoinsTotal(), "C"),
            Utils::DisplayNumber(DataManager::GetCoinsShape(), "C"),
            Amount(Statistics::Get(Counter::LevelsWon)),
            Amount(Statistics::Get(Counter::BlocksBroken)),
            Amount(Statistics::Get(Counter::DiamondsCollected)),
            Amount(Statistics::Get(Counter::Taps)),
            Amount(Statistics::Get(Counter::BallsLaunched)),
            Amount(Statistics::Get(Counter::VideosWatched)),
            Amount(Statistics::Get(Counter::ArenaResets)),
            Amount(Statistics::Get(Counter::ShapeResets)),
            Clock(Statistics::GetPlayTime()),
            fastest ? LevelTime(*fastest) : "-"};
}

void PopupStatistics::Show()
{
    const std::array<std::string, ROW_COUNT> figures = Figures();
    for (std::size_t i = 0; i < ROW_COUNT; ++i) {
        // A row without a text object is skipped and the later rows keep their own index.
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
