#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A set of unordered pairs of 32-bit ids, stored flat with linear probing. The pair (0, 0) is
/// not a valid member.
class PairSet {
public:
    /// The key of the pair {a, b}, the same for {b, a}.
    [[nodiscard]] static std::uint64_t Key(std::uint32_t a, std::uint32_t b)
    {
        return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
    }

    /// Adds `key`; false when it was there already.
    bool Insert(std::uint64_t key);
    /// Removes `key`; false when it was not there.
    bool Erase(std::uint64_t key);
    [[nodiscard]] bool Contains(std::uint64_t key) const
    {
        if (_count == 0) {
            return false;
        }
        for (std::size_t i = Slot(key);; i = (i + 1) & _mask) {
            const std::uint64_t k = _slots[i];
            if (k == key) {
                return true;
            }
            if (k == EMPTY) {
                return false;
            }
        }
    }
    [[nodiscard]] std::size_t size() const { return _count; }

private:
    static constexpr std::uint64_t EMPTY = 0;

    [[nodiscard]] std::size_t Slot(std::uint64_t key) const
    {
        // The finaliser of splitmix64: every bit of the key reaches the low bits.
        key ^= key >> 30;
        key *= 0xbf58476d1ce4e5b9ULL;
        key ^= key >> 27;
        key *= 0x94d049bb133111ebULL;
        key ^= key >> 31;
        return static_cast<std::size_t>(key) & _mask;
    }
    void Grow();

    std::vector<std::uint64_t> _slots;
    std::size_t _mask = 0;
    std::size_t _count = 0;
};

} // namespace engine
