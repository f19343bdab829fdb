#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A list of listeners a widget calls when something happens to it (a click, a new value).
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    [[nodiscard]] std::size_t listenerCount() const { return _listeners.size(); }

    /// Calls every listener in the order they were added. The run goes over a copy of the list, so
    /// a listener may add or remove listeners, hide the widget or destroy it without cutting the
    /// run short.
    void Invoke(Args... args) const
    {
        const std::vector<Listener> snapshot = _listeners;
        for (const Listener& listener : snapshot) {
            listener(args...);
        }
    }

private:
    std::vector<Listener> _listeners;
};

} // namespace engine
