#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <cstddef>
#include <vector>

namespace Brevane {

/// The items of one kind on the field, in the order they were created. An item stays listed while
/// its object is a child of the field root; one that left (broken, swept away by a rebuild,
/// destroyed) drops out at the next read. The field asks for its blocks many times a second, and
/// this answers without walking thousands of objects each time.
template <class T>
class ItemList {
public:
    void Add(T* item) { _items.emplace_back(item); }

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

    std::vector<engine::Ref<T>> _items;
};

} // namespace Brevane
