#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A short list of record slots kept inside its owner, so that reading it costs no trip to the
/// heap: most bodies have one or two colliders and most colliders one shape. Past `INLINE`
/// entries the whole list moves to the heap.
class SlotList {
public:
    static constexpr std::size_t INLINE = 2;

    [[nodiscard]] const std::uint32_t* begin() const { return _size <= INLINE ? _inline.data() : _more.data(); }
    [[nodiscard]] const std::uint32_t* end() const { return begin() + _size; }
    [[nodiscard]] std::size_t size() const { return _size; }
    [[nodiscard]] bool empty() const { return _size == 0; }
    [[nodiscard]] std::uint32_t operator[](std::size_t i) const { return begin()[i]; }

    void push_back(std::uint32_t slot)
    {
        if (_size < INLINE) {
            _inline[_size] = slot;
        } else {
            if (_size == INLINE) {
                _more.assign(_inline.begin(), _inline.end());
            }
            _more.push_back(slot);
        }
        ++_size;
    }

    void clear()
    {
        _size = 0;
        _more.clear();
    }

    /// Removes the first entry equal to `slot`, keeping the order of the rest.
    void Erase(std::uint32_t slot)
    {
        if (_size <= INLINE) {
            auto* last = _inline.data() + _size;
            auto* it = std::find(_inline.data(), last, slot);
            if (it != last) {
                std::copy(it + 1, last, it);
                --_size;
            }
            return;
        }
        auto it = std::find(_more.begin(), _more.end(), slot);
        if (it == _more.end()) {
            return;
        }
        _more.erase(it);
        --_size;
        if (_size == INLINE) {
            std::copy(_more.begin(), _more.end(), _inline.begin());
            _more.clear();
        }
    }

private:
    std::array<std::uint32_t, INLINE> _inline {};
    // Every entry, once there are more than INLINE.
    std::vector<std::uint32_t> _more;
    std::uint32_t _size = 0;
};

} // namespace engine
