// The simulator's chart keeps its axis labels outside the plot.
#include "ReportChart.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace {

TEST(ReportChart, AxisLabelsStayOutsideThePlot)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("ringburst-chart-" + std::to_string(getpid()) + ".png");
    ReportChart chart;
    chart.title = "labels";
    // One point: the axes are scaled (levels up to 1200, coins up to 1e9) but no curve is drawn,
    // so nothing but grid lines should be inside the plot.
    chart.points.push_back({.time = 3600, .balance = 10, .total = 1'000'000'000, .level = 1200});
    ASSERT_TRUE(chart.Save(file.string()));

    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);

    constexpr float PPU = ReportChart::PIXELS_PER_UNIT;
    const auto column = [](float x) { return static_cast<int>(ReportChart::WIDTH / 2.0f + x * PPU); };
    const auto row = [](float y) { return static_cast<int>(ReportChart::HEIGHT / 2.0f - y * PPU); };
    // The plot's inside, clear of the axis lines.
    constexpr int MARGIN = 4;
    int bright = 0;
    int outside = 0;
    const auto* pixels = static_cast<const Uint8*>(image->pixels);
    for (int y = 0; y < image->h; ++y) {
        for (int x = 0; x < image->w; ++x) {
            const Uint8* p = pixels + y * image->pitch + x * 4;
            // Labels are drawn in light grey or green; the grid is dark grey.
            if (std::max({p[0], p[1], p[2]}) < 160) {
                continue;
            }
            const bool inside = x > column(ReportChart::LEFT) + MARGIN && x < column(ReportChart::RIGHT) - MARGIN &&
                                y > row(ReportChart::TOP) + MARGIN && y < row(ReportChart::BOTTOM) - MARGIN;
            (inside ? bright : outside) += 1;
        }
    }
    EXPECT_EQ(bright, 0) << "label pixels inside the plot";
    EXPECT_GT(outside, 1000) << "the labels, title and legend are drawn";
    SDL_FreeSurface(image);
    IMG_Quit();
    std::filesystem::remove(file);
}

} // namespace
