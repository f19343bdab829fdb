#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The simulator's chart: coins on a log scale and the game level over game time, with the
/// prestige resets marked. It is drawn as a scene of its own (a camera, line renderers for the
/// curves and axes, texts on a canvas) by the offscreen front end and saved as a PNG.
class ReportChart {
public:
    static constexpr int WIDTH = 1200;
    static constexpr int HEIGHT = 800;
    /// Screen pixels per world unit of the chart's plane.
    static constexpr float PIXELS_PER_UNIT = 60;
    /// The plot's box, in world units from the picture's centre; every label sits outside it.
    static constexpr float LEFT = -8.2f;
    static constexpr float RIGHT = 8.2f;
    static constexpr float BOTTOM = -5.0f;
    static constexpr float TOP = 4.6f;

    struct Point {
        /// Game time, seconds.
        double time = 0;
        std::uint64_t balance = 0;
        std::uint64_t total = 0;
        int level = 0;
    };

    std::string title;
    /// In time order.
    std::vector<Point> points;
    /// Game times of the prestige resets, seconds.
    std::vector<double> resets;

    /// Draws the chart, WIDTH x HEIGHT pixels, into the PNG `path`. Must run while no other engine
    /// is current. False, logged, when no offscreen window can be had or the file not written.
    [[nodiscard]] bool Save(const std::string& path) const;
};
