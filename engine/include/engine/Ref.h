#pragma once

#include "engine/Object.h"

#include <memory>

namespace engine {

/// A non-owning reference that reads as empty once its target is destroyed.
///
/// Use it wherever a pointer may outlive what it points at: static references to scene
/// objects, a rocket's target, the owner of a callback.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target), _life(target ? target->lifeToken() : nullptr) {}

    [[nodiscard]] T* get() const { return _life && _life->alive ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<LifeToken> _life;
};

} // namespace engine
