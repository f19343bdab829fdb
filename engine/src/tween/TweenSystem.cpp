/*
 * Owns the tweens and advances them once per late frame. New ones wait in a joining list until the
 * next pass starts, and inactive ones are erased after it ends.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/Engine.h"

#include <algorithm>

namespace engine {

Tween& TweenSystem::Add(std::unique_ptr<Tween> tween)
{
    // The tween stays at its heap address as its pointer changes lists, so this reference holds
    // until the tween is erased.
    Tween& added = *tween;
    _joining.push_back(std::move(tween));
    return added;
}

int TweenSystem::Kill(const GameObject& target)
{
    int killed = 0;
    for (auto* list : {&_tweens, &_joining}) {
        for (const auto& tween : *list) {
            if (tween->isActive() && tween->target() == &target) {
                // Only marks the tween; erasing here would break the pass when a callback calls
                // Kill.
                tween->Kill();
                ++killed;
            }
        }
    }
    return killed;
}

std::size_t TweenSystem::activeCount() const
{
    const auto active = [](const auto& tween) {
        return tween->isActive();
    };
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), active) +
                                    std::count_if(_joining.begin(), _joining.end(), active));
}

void TweenSystem::OnLateFrame(float /*deltaTime*/, float /*unscaledDeltaTime*/)
{
    for (auto& tween : _joining) {
        _tweens.push_back(std::move(tween));
    }
    _joining.clear();

    // Tweens made by callbacks during this pass wait in `_joining`, so the list keeps its size.
    const Engine::Clock& clock = Engine::Current().clock();
    for (const auto& tween : _tweens) {
        tween->Advance(clock.time, clock.unscaledTime);
    }
    std::erase_if(_tweens, [](const std::unique_ptr<Tween>& tween) { return !tween->isActive(); });
}

} // namespace engine
