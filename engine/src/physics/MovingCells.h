#pragma once

#include "physics/Aabb.h"

#include <cstdint>
#include <vector>

namespace engine {

/// The part of a `SpatialGrid` that holds small boxes moving at every step: a dense array of
/// cells over where they are, binned afresh (a counting sort) when a query finds them changed,
/// instead of each box being moved between hashed buckets as it goes. Rewriting a box is a store
/// into a flat array in the order the boxes came; the rebuilt cells lie in one block of memory.
///
/// Each box is kept in the one cell holding its centre, so a query widened by half the largest
/// box's size finds every box that meets it. The cells are made coarser when the boxes spread so
/// far that the array would be mostly empty. It holds only boxes with a finite centre (the grid
/// keeps the others).
class MovingCells {
public:
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;

    /// A box and its id, as the cells hold them.
    struct Entry {
        Aabb box;
        std::uint32_t id;
    };

    explicit MovingCells(float cellSize) : _cellSize(cellSize) {}

    [[nodiscard]] bool Holds(std::uint32_t id) const { return id < _at.size() && _at[id] != NONE; }
    /// Writes the box of an id it holds.
    void Rewrite(std::uint32_t id, const Aabb& box)
    {
        Kept& kept = _kept[_at[id]];
        kept.box = box;
        kept.written = _generation;
        _changed = true;
    }
    /// Takes in an id it does not hold yet.
    void Add(std::uint32_t id, const Aabb& box);
    /// Lets go of an id it holds.
    void Remove(std::uint32_t id);

    /// Rebinds the cells if a box came, went or was rewritten since the last time. A box not
    /// rewritten over the last two rebinds has stopped moving: it is handed to `settle(id, box)`
    /// and let go of, so that resting boxes do not make every later rebind longer.
    template <class Settle>
    void Refresh(Settle&& settle)
    {
        if (!_changed) {
            return;
        }
        _changed = false;
        const std::uint32_t now = _generation++;
        Compact();
        // The boxes are checked for rest as they are counted into cells.
        for (;;) {
            const Count count = CountCells(now);
            if (count == Count::Done) {
                break;
            }
            if (count == Count::Outside) {
                FindBounds();
                continue;
            }
            for (const Kept& kept : _kept) {
                if (kept.id != NONE && kept.written + 2 <= now) {
                    const Kept resting = kept;
                    Remove(resting.id);
                    settle(resting.id, resting.box);
                }
            }
            Compact();
        }
        Bin();
    }

    /// Puts in `met` every entry whose box meets `box`, in the order of their cells and, within a
    /// cell, the order the boxes came in; from index `count` on; returns the new count. `met`
    /// grows as needed.
    std::size_t Gather(const Aabb& box, std::vector<const Entry*>& met, std::size_t count) const;

private:
    struct Kept {
        Aabb box;
        std::uint32_t id;
        // The rebind the box was last written for.
        std::uint32_t written;
    };

    enum class Count : std::uint8_t { Done, Outside, Resting };

    // Closes the holes left by ids that went, keeping the order the boxes came in.
    void Compact();
    // Counts the boxes of each cell within the current bounds; stops at a box that falls outside
    // them or has not been rewritten since the rebind before last (`now` is this rebind's).
    Count CountCells(std::uint32_t now);
    // Sorts the counted boxes into their cells.
    void Bin();
    // Bounds over every box's centre cell, the cells made coarser until they are few enough.
    void FindBounds();

    float _cellSize;
    // Every id held, in the order they came; an id that went leaves a hole until the next rebind.
    std::vector<Kept> _kept;
    std::vector<std::uint32_t> _at;
    std::size_t _holes = 0;
    // The number of the next rebind.
    std::uint32_t _generation = 0;
    bool _changed = false;

    // The rebound cells: `_cols` x `_rows` cells of `_binSize` from cell (`_x0`, `_y0`); cell c's
    // entries are `_entries[_starts[c]]` up to `_entries[_starts[c + 1]]`.
    float _invBinSize = 1;
    // Half the largest width or height of a box binned.
    float _reach = 0;
    int _x0 = 0;
    int _y0 = 0;
    int _cols = 0;
    int _rows = 0;
    std::vector<std::uint32_t> _starts;
    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _cellOf;
};

} // namespace engine
