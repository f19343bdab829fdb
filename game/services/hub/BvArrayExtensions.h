#pragma once

#include <chrono>
#include <cstddef>
#include <random>
#include <utility>
#include <vector>

namespace Brevane::GameUtils {

/// Shuffling and filtering of arrays.
class BvArrayExtensions {
public:
    BvArrayExtensions() = delete;

    /// A shuffled copy of `that`; `that` is unchanged.
    template <class T>
    [[nodiscard]] static std::vector<T> Random(const std::vector<T>& that)
    {
        std::vector<T> copy = that;
        RandomSelf(copy);
        return copy;
    }

    /// Shuffles `that` in place, every order equally likely, with a generator seeded from the
    /// clock; returns it.
    template <class T>
    static std::vector<T>& RandomSelf(std::vector<T>& that)
    {
        std::mt19937 generator(
            static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
        for (std::size_t n = that.size(); n >= 2; --n) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            std::swap(that[n - 1], that[pick(generator)]);
        }
        return that;
    }

    /// The components of `that` whose `enabled()` switch is on, in their order.
    template <class T>
    [[nodiscard]] static std::vector<T*> RemoveDisable(const std::vector<T*>& that)
    {
        std::vector<T*> kept;
        for (T* item : that) {
            if (item != nullptr && item->enabled()) {
                kept.push_back(item);
            }
        }
        return kept;
    }
};

} // namespace Brevane::GameUtils
