#pragma once

#include <memory>

namespace engine {

/// Shared flag that outlives an object and tells whether it is still alive.
struct LifeToken {
    bool alive = true;
};

/// Base of everything a `Ref` can point at: game objects and components.
class Object {
public:
    Object() : _life(std::make_shared<LifeToken>()) {}
    virtual ~Object() { _life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Token that `Ref` holds on to; it reads dead once the object is destroyed.
    [[nodiscard]] const std::shared_ptr<LifeToken>& lifeToken() const { return _life; }
    [[nodiscard]] bool IsAlive() const { return _life->alive; }

protected:
    /// Marks the object dead before its memory goes (destruction has begun).
    void MarkDead() { _life->alive = false; }

private:
    std::shared_ptr<LifeToken> _life;
};

} // namespace engine
