#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace ringburst_bench {

/// The floor a frame of the field could cost: the same blocks and balls in flat arrays and
/// nothing else. Each frame turns the blocks and bins them into a uniform grid, moves each ball,
/// bounces it off the arena ring and off any block in its 3 x 3 grid cells. No engine, no
/// components, no contacts reported: what is left is the work that the field's rules need.
///
/// The field is the game's: ring i at radius 3 + 1.5 i holding floor(radius x 2 pi / 1.5)
/// blocks of radius 0.6, neighbouring rings turning in opposite directions; balls of radius 0.1
/// inside an arena ring of radius 48.
class FloorLoop {
public:
    static constexpr float BLOCK_RADIUS = 0.6f;
    static constexpr float BALL_RADIUS = 0.1f;
    static constexpr float ARENA_RADIUS = 48.0f;
    // A cell holds a block's and a ball's reach: a ball meets only blocks of its 3 x 3 cells.
    static constexpr float CELL = 2.0f;
    static constexpr int CELLS = 50;

    FloorLoop(int rings, int balls, float turnSpeed, float ballSpeed)
    {
        for (int i = 0; i < rings; ++i) {
            const float radius = 3.0f + 1.5f * static_cast<float>(i);
            const int count = static_cast<int>(std::floor(radius * 6.2831855f / 1.5f));
            for (int j = 0; j < count; ++j) {
                _ringRadius.push_back(radius);
                _degree.push_back(360.0f * static_cast<float>(j) / static_cast<float>(count));
                _turn.push_back(i % 2 == 1 ? turnSpeed : -turnSpeed);
            }
        }
        _bx.resize(_degree.size());
        _by.resize(_degree.size());
        _binned.resize(_degree.size());
        std::mt19937 rng(12345);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < balls; ++i) {
            const float r = (ARENA_RADIUS - 1.0f) * std::sqrt(unit(rng));
            const float a = unit(rng) * 6.2831853f;
            const float heading = unit(rng) * 6.2831853f;
            _px.push_back(std::sin(a) * r);
            _py.push_back(std::cos(a) * r);
            _vx.push_back(std::sin(heading) * ballSpeed);
            _vy.push_back(std::cos(heading) * ballSpeed);
        }
    }

    void Frame(float dt)
    {
        // Turn and bin the blocks (a counting sort by cell).
        _cellStart.assign(CELLS * CELLS + 1, 0);
        for (std::size_t i = 0; i < _degree.size(); ++i) {
            _degree[i] = std::fmod(_degree[i] + _turn[i] * dt + 360.0f, 360.0f);
            const float a = _degree[i] * 0.017453292f;
            _bx[i] = std::sin(a) * _ringRadius[i];
            _by[i] = std::cos(a) * _ringRadius[i];
            ++_cellStart[Cell(_bx[i], _by[i]) + 1];
        }
        for (int c = 0; c < CELLS * CELLS; ++c) {
            _cellStart[c + 1] += _cellStart[c];
        }
        _cellFill.assign(_cellStart.begin(), _cellStart.end() - 1);
        for (std::size_t i = 0; i < _degree.size(); ++i) {
            _binned[_cellFill[Cell(_bx[i], _by[i])]++] = static_cast<std::uint32_t>(i);
        }
        // Move each ball, then bounce it off the arena and the blocks around it.
        const float reach = BLOCK_RADIUS + BALL_RADIUS;
        for (std::size_t k = 0; k < _px.size(); ++k) {
            _px[k] += _vx[k] * dt;
            _py[k] += _vy[k] * dt;
            const float d = std::sqrt(_px[k] * _px[k] + _py[k] * _py[k]);
            if (d > ARENA_RADIUS - BALL_RADIUS) {
                Reflect(k, -_px[k] / d, -_py[k] / d);
            }
            const int cx = Axis(_px[k]);
            const int cy = Axis(_py[k]);
            for (int y = std::max(cy - 1, 0); y <= std::min(cy + 1, CELLS - 1); ++y) {
                for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, CELLS - 1); ++x) {
                    const int c = y * CELLS + x;
                    for (std::uint32_t n = _cellStart[c]; n < _cellStart[c + 1]; ++n) {
                        const std::uint32_t b = _binned[n];
                        const float dx = _px[k] - _bx[b];
                        const float dy = _py[k] - _by[b];
                        const float sqr = dx * dx + dy * dy;
                        if (sqr < reach * reach && sqr > 0) {
                            const float len = std::sqrt(sqr);
                            Reflect(k, dx / len, dy / len);
                            ++hits;
                        }
                    }
                }
            }
        }
    }

    [[nodiscard]] std::size_t blocks() const { return _degree.size(); }
    [[nodiscard]] std::size_t balls() const { return _px.size(); }
    std::uint64_t hits = 0;

private:
    static int Axis(float v) { return std::clamp(static_cast<int>((v + CELL * CELLS / 2) / CELL), 0, CELLS - 1); }
    static int Cell(float x, float y) { return Axis(y) * CELLS + Axis(x); }

    // Bounces ball k off a surface with normal (nx, ny) pointing toward the ball, if it approaches.
    void Reflect(std::size_t k, float nx, float ny)
    {
        const float vn = _vx[k] * nx + _vy[k] * ny;
        if (vn < 0) {
            _vx[k] -= 2 * vn * nx;
            _vy[k] -= 2 * vn * ny;
        }
    }

    std::vector<float> _ringRadius, _degree, _turn, _bx, _by;
    std::vector<float> _px, _py, _vx, _vy;
    std::vector<std::uint32_t> _cellStart, _cellFill, _binned;
};

} // namespace ringburst_bench
