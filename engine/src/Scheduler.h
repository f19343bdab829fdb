#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;

/// Named calls and tasks of components, due in game time or in real time.
///
/// A call due at time t runs in the first frame whose time reaches t, never inside the call that
/// scheduled it: calls scheduled while due calls run wait for the next frame.
class Scheduler {
public:
    /// Schedules `fn` on behalf of `owner`, `delay` seconds from now; repeats every `period`
    /// seconds when `period` > 0. `stopWhenInactive` drops the call when the owner is disabled or
    /// its object inactive at the moment it is due.
    void Add(Component* owner, std::function<void()> fn, float delay, float period, bool unscaled,
             bool stopWhenInactive);
    /// Runs every call due at `time` (game) or `unscaledTime` (real).
    void RunDue(double time, double unscaledTime);
    [[nodiscard]] std::size_t pendingCount() const { return _scaled.size() + _unscaled.size(); }
    void Clear();

    /// The clock readings the next `Add` counts from; set by the engine every frame.
    void SetNow(double time, double unscaledTime)
    {
        _now = time;
        _unscaledNow = unscaledTime;
    }

private:
    struct Call {
        double due;
        std::uint64_t seq;
        float period;
        bool unscaled;
        bool stopWhenInactive;
        Component* owner;
        std::shared_ptr<LifeToken> life;
        std::function<void()> fn;
    };
    struct Later {
        bool operator()(const Call& a, const Call& b) const { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
    };

    void Push(Call call);
    void RunHeap(std::vector<Call>& heap, double now);

    std::vector<Call> _scaled;
    std::vector<Call> _unscaled;
    std::uint64_t _nextSeq = 0;
    std::uint64_t _seqLimit = 0;
    double _now = 0;
    double _unscaledNow = 0;
};

} // namespace engine
