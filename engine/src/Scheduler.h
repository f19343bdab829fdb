#pragma once

#include "DueQueue.h"
#include "engine/MethodCall.h"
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
/// scheduled it: calls scheduled while due calls run wait for the next frame. Calls due at the
/// same time run in the order they were scheduled.
class Scheduler {
public:
    /// Schedules `owner`'s `method`, `delay` seconds of game time from now; repeats every
    /// `period` seconds when `period` > 0. The call survives the owner's deactivation.
    void AddMethod(Component* owner, MethodCall method, float delay, float period);
    /// Schedules `fn` once, `delay` seconds from now in real time (`unscaled`) or game time. It is
    /// dropped when the owner is disabled or its object inactive at the moment it is due.
    void AddTask(Component* owner, std::function<void()> fn, float delay, bool unscaled);
    /// Runs every call due at `time` (game) or `unscaledTime` (real).
    void RunDue(double time, double unscaledTime);
    [[nodiscard]] std::size_t pendingCount() const { return _scaled.size() + _unscaled.size(); }
    /// Drops every waiting call, those due in a run under way included.
    void Clear();

    /// The clock readings the next `Add...` counts from; set by the engine every frame.
    void SetNow(double time, double unscaledTime)
    {
        _now = time;
        _unscaledNow = unscaledTime;
    }

private:
    /// What a call runs and on whose behalf; kept in its slot of `_calls` from its scheduling
    /// until it has run for the last time.
    struct Call {
        float period = -1;
        bool unscaled = false;
        bool stopWhenInactive = false;
        Component* owner = nullptr;
        std::shared_ptr<LifeToken> life;
        /// A named call runs `method`; a task runs `fn`.
        MethodCall method;
        std::function<void()> fn;
    };

    /// A slot for a new call of `owner`, filled but for what it runs.
    Call& NewCall(Component* owner, bool unscaled, bool stopWhenInactive, float period, std::uint32_t& slot);
    void Schedule(std::uint32_t slot, float delay);
    void Free(std::uint32_t slot);
    void RunQueue(DueQueue& queue, double now);

    DueQueue _scaled;
    DueQueue _unscaled;
    /// Every waiting call, by slot; `_freeSlots` are the slots no call holds.
    std::vector<Call> _calls;
    std::vector<std::uint32_t> _freeSlots;
    /// Kept between frames so that running the due calls allocates nothing once warm.
    std::vector<DueEntry> _batch;
    std::uint64_t _nextSeq = 0;
    std::uint64_t _seqLimit = 0;
    /// Counts the `Clear()` calls, so that a run can tell its batch was cleared under it.
    std::uint64_t _clears = 0;
    double _now = 0;
    double _unscaledNow = 0;
};

} // namespace engine
