#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Brevane {

/// The items of one kind on the field, in the order they were created. An item stays listed while
/// its object is a child of the field root; one that left (broken, swept away by a rebuild,
/// destroyed) drops out at the next read, or when the list has doubled since it was last pruned,
/// so a kind that is never read does not pile up. The field asks for its blocks many times a
/// second, and this answers without walking thousands of objects each time.
template <class T>
class ItemList {
public:
    /// Lists `item`, created under `root`.
    void Add(T* item, const engine::GameObject& root)
    {
        if (_items.size() >= _pruneAt) {
            Prune(root);
            _pruneAt = std::max<std::size_t>(MIN_PRUNE_AT, _items.size() * 2);
        }
        _items.emplace_back(item);
    }

    /// The listed items still on the field under `root`.
    [[nodiscard]] std::vector<T*> Live(const engine::GameObject& root)
    {
        Prune(root);
        std::vector<T*> out;
        out.reserve(_items.size());
        for (const engine::Ref<T>& item : _items) {
            out.push_back(item.get());
        }
        return out;
    }

    /// Calls `visit` with each listed item still on the field under `root`, in order, and drops
    /// those that left in the same pass: a search over the field without a copy of the list.
    /// Items listed during the visits are kept and not visited.
    template <class F>
    void ForEachLive(const engine::GameObject& root, F&& visit)
    {
        const std::size_t listed = _items.size();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < listed; ++i) {
            T* live = _items[i].get();
            if (live == nullptr || live->gameObject().parent() != &root) {
                continue;
            }
            if (kept != i) {
                _items[kept] = std::move(_items[i]);
            }
            ++kept;
            visit(live);
        }
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(kept),
                     _items.begin() + static_cast<std::ptrdiff_t>(listed));
    }

    /// How many are still on the field under `root`.
    [[nodiscard]] std::size_t Count(const engine::GameObject& root)
    {
        Prune(root);
        return _items.size();
    }

private:
    void Prune(const engine::GameObject& root)
    {
        std::erase_if(_items, [&root](const engine::Ref<T>& item) {
            const T* live = item.get();
            return live == nullptr || live->gameObject().parent() != &root;
        });
    }

    static constexpr std::size_t MIN_PRUNE_AT = 64;

    std::vector<engine::Ref<T>> _items;
    std::size_t _pruneAt = MIN_PRUNE_AT;
};

} // namespace Brevane
