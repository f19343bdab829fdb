#include "physics/MovingCells.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace engine {
namespace {

// The cells may outnumber the boxes by this much before they are made coarser.
constexpr std::size_t CELLS_PER_BOX = 4;
constexpr std::size_t MIN_CELLS = 256;

} // namespace

void MovingCells::Add(std::uint32_t id, const Aabb& box)
{
    assert(!Holds(id));
    if (id >= _at.size()) {
        _at.resize(id + 1, NONE);
    }
    _at[id] = static_cast<std::uint32_t>(_kept.size());
    _kept.push_back({box, id, _generation});
    _changed = true;
}

void MovingCells::Remove(std::uint32_t id)
{
    assert(Holds(id));
    _kept[_at[id]].id = NONE;
    _at[id] = NONE;
    ++_holes;
    _changed = true;
}

void MovingCells::Compact()
{
    if (_holes == 0) {
        return;
    }
    std::size_t to = 0;
    for (const Kept& kept : _kept) {
        if (kept.id != NONE) {
            _at[kept.id] = static_cast<std::uint32_t>(to);
            _kept[to++] = kept;
        }
    }
    _kept.resize(to);
    _holes = 0;
}

MovingCells::Count MovingCells::CountCells(std::uint32_t now)
{
    const auto cells = static_cast<std::size_t>(_cols) * static_cast<std::size_t>(_rows);
    _starts.assign(cells + 1, 0);
    _cellOf.resize(_kept.size());
    const auto cols = static_cast<unsigned>(_cols);
    const auto rows = static_cast<unsigned>(_rows);
    // A centre's place in cells from the bounds' corner, truncated: one up to a cell outside the
    // low edge lands in the edge's cells, which a query reaching there scans too (its range is
    // clamped to the same cells); anything further out fails.
    const float half = 0.5f * _invBinSize;
    const auto x0 = static_cast<float>(_x0);
    const auto y0 = static_cast<float>(_y0);
    float wide = 0;
    float tall = 0;
    for (std::size_t i = 0; i < _kept.size(); ++i) {
        const Kept& kept = _kept[i];
        if (kept.written + 2 <= now) {
            return Count::Resting;
        }
        const Aabb& b = kept.box;
        wide = std::max(wide, b.maxX - b.minX);
        tall = std::max(tall, b.maxY - b.minY);
        const auto x = static_cast<unsigned>(static_cast<int>((b.minX + b.maxX) * half - x0));
        const auto y = static_cast<unsigned>(static_cast<int>((b.minY + b.maxY) * half - y0));
        if (x >= cols || y >= rows) {
            return Count::Outside;
        }
        const std::uint32_t cell = y * cols + x;
        _cellOf[i] = cell;
        ++_starts[cell + 1];
    }
    _reach = 0.5f * std::max(wide, tall);
    return Count::Done;
}

void MovingCells::Bin()
{
    _entries.resize(_kept.size());
    const auto cells = static_cast<std::size_t>(_cols) * static_cast<std::size_t>(_rows);
    for (std::size_t c = 0; c < cells; ++c) {
        _starts[c + 1] += _starts[c];
    }
    for (std::size_t i = 0; i < _kept.size(); ++i) {
        _entries[_starts[_cellOf[i]]++] = {_kept[i].box, _kept[i].id};
    }
    // The scatter moved each start to the next cell's; shift them back.
    for (std::size_t c = cells; c > 0; --c) {
        _starts[c] = _starts[c - 1];
    }
    _starts[0] = 0;
}

void MovingCells::FindBounds()
{
    int minX = std::numeric_limits<int>::max();
    int minY = std::numeric_limits<int>::max();
    int maxX = std::numeric_limits<int>::min();
    int maxY = std::numeric_limits<int>::min();
    // Cells coarse enough for the array to stay small next to the number of boxes.
    const std::size_t limit = std::max(MIN_CELLS, CELLS_PER_BOX * _kept.size());
    float size = _cellSize;
    for (;;) {
        const float inv = 1.0f / size;
        for (const Kept& kept : _kept) {
            const int x = FastFloor((kept.box.minX + kept.box.maxX) * 0.5f * inv);
            const int y = FastFloor((kept.box.minY + kept.box.maxY) * 0.5f * inv);
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
        const auto cells = (static_cast<std::int64_t>(maxX) - minX + 1) * (static_cast<std::int64_t>(maxY) - minY + 1);
        if (cells <= static_cast<std::int64_t>(limit)) {
            _invBinSize = inv;
            _x0 = minX;
            _y0 = minY;
            _cols = maxX - minX + 1;
            _rows = maxY - minY + 1;
            return;
        }
        size *= 2;
        minX = minY = std::numeric_limits<int>::max();
        maxX = maxY = std::numeric_limits<int>::min();
    }
}

std::size_t MovingCells::Gather(const Aabb& box, std::vector<const Entry*>& met, std::size_t count) const
{
    // A box is kept in the cell of its centre: one that meets `box` has its centre at most half
    // the largest box's size outside it.
    const float widen = _reach;
    if (_cols == 0 || !(box.minX <= box.maxX && box.minY <= box.maxY)) {
        return count;
    }
    // Cell ranges worked out in float and clamped before they become integers, so that boxes
    // reaching far out (or to infinity) stay defined.
    auto cell = [this](float v, int origin, int cells) {
        const float c = std::clamp(v * _invBinSize - static_cast<float>(origin), -1.0f, static_cast<float>(cells));
        return std::clamp(FastFloor(c), 0, cells - 1);
    };
    const int x0 = cell(box.minX - widen, _x0, _cols);
    const int x1 = cell(box.maxX + widen, _x0, _cols);
    const int y0 = cell(box.minY - widen, _y0, _rows);
    const int y1 = cell(box.maxY + widen, _y0, _rows);
    // Past either end the clamps give the end cell; a box wholly outside still meets nothing,
    // as its entries' boxes are tested.
    for (int y = y0; y <= y1; ++y) {
        const std::uint32_t from = _starts[static_cast<std::size_t>(y * _cols + x0)];
        const std::uint32_t to = _starts[static_cast<std::size_t>(y * _cols + x1 + 1)];
        if (met.size() < count + (to - from)) {
            met.resize(2 * (count + (to - from)));
        }
        // A row of cells is one run of entries; the scan notes the meeting ones without a branch.
        for (std::uint32_t i = from; i < to; ++i) {
            met[count] = &_entries[i];
            count += _entries[i].box.Overlaps(box) ? 1 : 0;
        }
    }
    return count;
}

} // namespace engine
