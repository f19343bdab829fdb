/*
 * A set of 64-bit keys in one flat table, with linear probing and a reserved `EMPTY` value for
 * free slots. At least half the slots stay free, so every probe loop meets a free one and ends.
 */
#include "physics/PairSet.h"

#include <cassert>

namespace engine {

bool PairSet::Insert(std::uint64_t key)
{
    assert(key != EMPTY);
    if (key == EMPTY) {
        return false;
    }
    // Keep the table at most half full so probes stay short.
    if ((_count + 1) * 2 > _slots.size()) {
        // The first key creates the table; the 33rd in 64 slots gives 66 against 64 and doubles
        // it.
        Grow();
    }
    for (std::size_t i = Slot(key);; i = (i + 1) & _mask) {
        if (_slots[i] == key) {
            return false;
        }
        if (_slots[i] == EMPTY) {
            _slots[i] = key;
            ++_count;
            return true;
        }
    }
}

bool PairSet::Erase(std::uint64_t key)
{
    // The count test also covers a table not yet allocated, which has no slot to read.
    if (_count == 0 || key == EMPTY) {
        return false;
    }
    std::size_t i = Slot(key);
    while (_slots[i] != key) {
        if (_slots[i] == EMPTY) {
            return false;
        }
        i = (i + 1) & _mask;
    }
    // Backward-shift deletion: pull later members of the probe run into the hole, so lookups
    // never need tombstones.
    std::size_t hole = i;
    for (std::size_t j = (i + 1) & _mask; _slots[j] != EMPTY; j = (j + 1) & _mask) {
        const std::size_t home = Slot(_slots[j]);
        // A key whose home lies after the hole must stay, or lookups would miss it. With the hole
        // at 5 and a key at 7, home 6 stays and home 4 moves. The second form handles runs that
        // wrap past the end.
        const bool between = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (!between) {
            _slots[hole] = _slots[j];
            hole = j;
        }
    }
    _slots[hole] = EMPTY;
    --_count;
    return true;
}

void PairSet::Grow()
{
    std::vector<std::uint64_t> old = std::move(_slots);
    const std::size_t capacity = old.empty() ? 64 : old.size() * 2;
    _slots.assign(capacity, EMPTY);
    _mask = capacity - 1;
    // `Insert` counts the keys again as they find their new slots.
    _count = 0;
    for (std::uint64_t key : old) {
        if (key != EMPTY) {
            Insert(key);
        }
    }
}

} // namespace engine
