#pragma once

#include "RingPlaces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace ringburst_bench {

/// The floor a frame of the field could cost: the same blocks and balls in flat arrays, written
/// as tight as the field's rules allow, and nothing else.
///
/// What one frame does:
/// - turns every block: its angle advanced and wrapped by compare-and-add (as the game's items
///   do), its place turned by its ring's rotation for the frame, worked out once per ring and
///   again only when the frame's duration changes (no sine or cosine per block);
/// - bins the blocks into a uniform grid by a counting sort, each block's place and its motion
///   over the frame copied into the bin, so that a ball's neighbourhood is contiguous memory;
/// - sweeps each ball over the frame against the blocks binned in its path's box (widened by the
///   reach and a block's motion over a frame: 3 to 4 cells of about a block's spacing a side),
///   each row of those cells scanned as one run, each block moving linearly from its place at the last frame to its
///   place now (the relative path solved exactly, so nothing tunnels at any speed); a plain ball
///   stops at its first impact, bounces off the block in the block's frame (keeping its speed, as
///   the game relaunches its projectiles at theirs) and carries on for the rest of the frame, up
///   to `MAX_IMPACTS` impacts; it bounces off the arena ring the same way;
/// - a block's one circle serves as both its solid and its trigger: pass-through projectiles (the
///   red balls and rockets) never bounce off a block; they count a touch when their path meets a
///   block they were not already touching (blocks of a ring are farther apart than a touch's
///   reach, so a ball touches one block at a time and one index per ball tells a new touch).
///
/// What it does not do: no engine, components, transforms or contact messages; no ignored pairs
/// (a projectile's kind decides); no block drawn, hit, broken or paying; balls never meet each
/// other (the game's never do); one sweep per frame of the caller's duration, not the game's
/// fixed 50 Hz steps; the rings always turn (the game's turn only inside the arena and while
/// playing). One frame in 500 lays the places again from their angles (a sine and a cosine per
/// block), against the rounding drift of turning them step by step.
///
/// The field is the game's (RingPlaces.h); blocks of radius 0.6, balls of radius 0.1 inside an
/// arena ring of radius 48, neighbouring rings turning in opposite directions.
class FloorLoop {
public:
    static constexpr float BLOCK_RADIUS = 0.6f;
    static constexpr float BALL_RADIUS = 0.1f;
    static constexpr float ARENA_RADIUS = 48.0f;
    static constexpr int MAX_IMPACTS = 4;
    /// About a block's spacing: a ball's box spans 3 to 4 cells a side.
    static constexpr float CELL = 1.25f;

    /// `rings` of blocks, `plain` balls that bounce off them and `passThrough` ones that cross
    /// them, for frames of at most `frame` seconds (the grid's cells hold a frame's reach).
    FloorLoop(int rings, int plain, int passThrough, float turnSpeed, float ballSpeed, float frame)
        : _ballSpeed(ballSpeed)
    {
        float fastest = 0;
        for (int i = 0; i < rings; ++i) {
            const float radius = RingRadius(i);
            const int count = PlacesOnRing(radius);
            const float turn = i % 2 == 1 ? turnSpeed : -turnSpeed;
            _rings.push_back(
                {static_cast<std::uint32_t>(_degree.size()), static_cast<std::uint32_t>(count), radius, turn});
            for (int j = 0; j < count; ++j) {
                _degree.push_back(360.0f * static_cast<float>(j) / static_cast<float>(count));
            }
            fastest = std::max(fastest, std::fabs(turnSpeed) * DEG * radius);
        }
        _bx.resize(_degree.size());
        _by.resize(_degree.size());
        Reseat();
        _bin.resize(_degree.size());
        _mx.resize(_degree.size());
        _my.resize(_degree.size());
        _cellOf.resize(_degree.size());
        // A ball's candidates are the blocks binned within its path's box widened by the reach
        // and by a block's largest motion over a frame.
        _margin = BLOCK_RADIUS + BALL_RADIUS + fastest * frame + 0.01f;
        _cells = static_cast<int>(std::ceil(2 * ARENA_RADIUS / CELL)) + 1;
        _origin = -0.5f * CELL * static_cast<float>(_cells);
        _maxFrame = frame;

        std::mt19937 rng(12345);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < plain + passThrough; ++i) {
            const float r = (ARENA_RADIUS - 1.0f) * std::sqrt(unit(rng));
            const float a = unit(rng) * 6.2831853f;
            const float heading = unit(rng) * 6.2831853f;
            _balls.push_back({std::sin(a) * r, std::cos(a) * r, std::sin(heading) * ballSpeed,
                              std::cos(heading) * ballSpeed, NO_BLOCK, i >= plain});
        }
    }

    void Frame(float dt)
    {
        if (dt != _asked) {
            SetFrame(dt);
        }
        TurnAndBin();
        for (Ball& ball : _balls) {
            Sweep(ball);
        }
    }

    [[nodiscard]] std::size_t blocks() const { return _degree.size(); }
    [[nodiscard]] std::size_t balls() const { return _balls.size(); }
    /// Plain balls' bounces off blocks, pass-through projectiles' touches that began, bounces off
    /// the arena, since construction.
    std::uint64_t hits = 0;
    std::uint64_t touches = 0;
    std::uint64_t arenaBounces = 0;

private:
    static constexpr float DEG = 0.017453292f;
    static constexpr std::uint32_t NO_BLOCK = 0xFFFFFFFFu;
    static constexpr std::uint32_t RESEAT_FRAMES = 500;

    struct Ring {
        std::uint32_t first;
        std::uint32_t count;
        float radius;
        // Degrees per second, clockwise positive.
        float turn;
        // The frame's turn in degrees and as a rotation.
        float step = 0;
        float cos = 1;
        float sin = 0;
    };
    // A block as a ball's sweep reads it: its place now and its motion over the frame.
    struct Binned {
        float x, y, dx, dy;
        std::uint32_t id;
    };
    struct Ball {
        float x, y, vx, vy;
        // The block a pass-through projectile is touching, if any.
        std::uint32_t touching;
        bool passThrough;
    };

    void SetFrame(float dt)
    {
        _asked = dt;
        // The grid's cells hold the reach of a frame of at most the constructor's duration.
        _dt = std::min(dt, _maxFrame);
        for (Ring& r : _rings) {
            r.step = r.turn * _dt;
            r.cos = std::cos(r.step * DEG);
            r.sin = std::sin(r.step * DEG);
        }
    }

    [[nodiscard]] int Axis(float v) const
    {
        return std::clamp(static_cast<int>((v - _origin) * (1.0f / CELL)), 0, _cells - 1);
    }

    // Lays every block's place from its angle (clockwise from straight up: x = R sin a,
    // y = R cos a).
    void Reseat()
    {
        for (const Ring& r : _rings) {
            const std::uint32_t end = r.first + r.count;
            for (std::uint32_t i = r.first; i < end; ++i) {
                _bx[i] = std::sin(_degree[i] * DEG) * r.radius;
                _by[i] = std::cos(_degree[i] * DEG) * r.radius;
            }
        }
    }

    void TurnAndBin()
    {
        // Turning places step by step drifts them by rounding (0.005 at the outer ring in 3,000
        // frames): once in a while they are laid again from their angles, by less than 0.001.
        if (++_turns % RESEAT_FRAMES == 0) {
            Reseat();
        }
        _cellStart.assign(static_cast<std::size_t>(_cells) * _cells + 1, 0);
        for (const Ring& r : _rings) {
            const std::uint32_t end = r.first + r.count;
            for (std::uint32_t i = r.first; i < end; ++i) {
                float d = _degree[i] + r.step;
                d += d > 360.0f ? -360.0f : d < 0.0f ? 360.0f : 0.0f;
                _degree[i] = d;
                const float x = _bx[i];
                const float y = _by[i];
                _bx[i] = x * r.cos + y * r.sin;
                _by[i] = y * r.cos - x * r.sin;
                _mx[i] = _bx[i] - x;
                _my[i] = _by[i] - y;
                const std::uint32_t c = static_cast<std::uint32_t>(Axis(_by[i]) * _cells + Axis(_bx[i]));
                _cellOf[i] = c;
                ++_cellStart[c + 1];
            }
        }
        for (std::size_t c = 1; c < _cellStart.size(); ++c) {
            _cellStart[c] += _cellStart[c - 1];
        }
        _cellFill.assign(_cellStart.begin(), _cellStart.end() - 1);
        for (std::uint32_t i = 0; i < _cellOf.size(); ++i) {
            _bin[_cellFill[_cellOf[i]]++] = {_bx[i], _by[i], _mx[i], _my[i], i};
        }
    }

    // Sweeps one ball over the frame: the first impact among the blocks around it and the
    // arena, a bounce, and the rest of the frame, up to MAX_IMPACTS times.
    void Sweep(Ball& ball)
    {
        constexpr float REACH = BLOCK_RADIUS + BALL_RADIUS;
        constexpr float REACH_SQR = REACH * REACH;
        constexpr float ARENA_IN = ARENA_RADIUS - BALL_RADIUS;
        // Time as a fraction of the frame.
        float f = 0;
        std::uint32_t bounced = NO_BLOCK;
        for (int impact = 0; impact < MAX_IMPACTS && f < 1.0f; ++impact) {
            const float rem = 1.0f - f;
            const float mx = ball.vx * _dt;
            const float my = ball.vy * _dt;
            // The arena first: where the ball's centre leaves the disc it may reach, if it does.
            float best = rem;
            bool arena = false;
            const float ex = ball.x + mx * rem;
            const float ey = ball.y + my * rem;
            if (ex * ex + ey * ey > ARENA_IN * ARENA_IN) {
                const float a = mx * mx + my * my;
                const float b = ball.x * mx + ball.y * my;
                const float c = ball.x * ball.x + ball.y * ball.y - ARENA_IN * ARENA_IN;
                best = std::clamp((-b + std::sqrt(std::max(0.0f, b * b - a * c))) / a, 0.0f, rem);
                arena = true;
            }
            const Binned* hit = nullptr;
            const int x0 = Axis(std::min(ball.x, ex) - _margin);
            const int x1 = Axis(std::max(ball.x, ex) + _margin);
            const int y1 = Axis(std::max(ball.y, ey) + _margin);
            // The blocks stand at their place now less what is left of their motion.
            const float back = 1.0f - f;
            for (int y = Axis(std::min(ball.y, ey) - _margin); y <= y1; ++y) {
                const std::uint32_t* row = &_cellStart[static_cast<std::size_t>(y) * _cells];
                for (std::uint32_t n = row[x0], end = row[x1 + 1]; n < end; ++n) {
                    const Binned& e = _bin[n];
                    const float qx = ball.x - (e.x - e.dx * back);
                    const float qy = ball.y - (e.y - e.dy * back);
                    const float wx = mx - e.dx;
                    const float wy = my - e.dy;
                    const float b = qx * wx + qy * wy;
                    const float c = qx * qx + qy * qy - REACH_SQR;
                    // Apart and moving apart: no meeting within the frame.
                    if (c > 0 && b >= 0) {
                        continue;
                    }
                    const float a = wx * wx + wy * wy;
                    const float disc = b * b - a * c;
                    if (disc < 0) {
                        continue;
                    }
                    const float u = c <= 0 ? 0.0f : (-b - std::sqrt(disc)) / a;
                    if (u >= best) {
                        continue;
                    }
                    if (ball.passThrough) {
                        if (e.id != ball.touching) {
                            ball.touching = e.id;
                            ++touches;
                        }
                    } else if (b < 0 && e.id != bounced) {
                        best = u;
                        hit = &e;
                        arena = false;
                    }
                }
            }
            ball.x += mx * best;
            ball.y += my * best;
            f += best;
            if (arena) {
                const float len = std::sqrt(ball.x * ball.x + ball.y * ball.y);
                Bounce(ball, -ball.x / len, -ball.y / len, 0, 0);
                ++arenaBounces;
                bounced = NO_BLOCK;
            } else if (hit != nullptr) {
                const float left = 1.0f - f;
                const float nx = ball.x - (hit->x - hit->dx * left);
                const float ny = ball.y - (hit->y - hit->dy * left);
                const float len = std::sqrt(nx * nx + ny * ny);
                Bounce(ball, nx / len, ny / len, hit->dx / _dt, hit->dy / _dt);
                ++hits;
                bounced = hit->id;
            } else {
                break;
            }
        }
        if (ball.passThrough && ball.touching != NO_BLOCK) {
            // Still touching that block at the end of the frame?
            const float dx = ball.x - _bx[ball.touching];
            const float dy = ball.y - _by[ball.touching];
            if (dx * dx + dy * dy > REACH_SQR) {
                ball.touching = NO_BLOCK;
            }
        }
    }

    // Reflects the ball's velocity off a surface of normal (nx, ny), toward the ball, moving at
    // (sx, sy), in the surface's frame, as the game's world does: the direction is the bounce's,
    // the speed the ball's, grown only as far as it takes to leave a surface catching up.
    void Bounce(Ball& ball, float nx, float ny, float sx, float sy) const
    {
        const float vn = (ball.vx - sx) * nx + (ball.vy - sy) * ny;
        if (vn >= 0) {
            return;
        }
        const float vx = ball.vx - 2 * vn * nx;
        const float vy = ball.vy - 2 * vn * ny;
        const float inv = 1.0f / std::sqrt(vx * vx + vy * vy);
        const float dn = (vx * nx + vy * ny) * inv;
        const float on = sx * nx + sy * ny;
        const float speed = dn > 0 && on > 0 ? std::max(_ballSpeed, on / dn * 1.001f) : _ballSpeed;
        ball.vx = vx * inv * speed;
        ball.vy = vy * inv * speed;
    }

    std::vector<Ring> _rings;
    std::vector<float> _degree, _bx, _by, _mx, _my;
    std::vector<std::uint32_t> _cellOf;
    std::vector<Binned> _bin;
    std::vector<Ball> _balls;
    std::vector<std::uint32_t> _cellStart, _cellFill;
    float _ballSpeed;
    float _margin = 0;
    int _cells = 1;
    float _origin = 0;
    float _maxFrame = 0;
    std::uint32_t _turns = 0;
    float _asked = -1;
    float _dt = 0;
};

} // namespace ringburst_bench
