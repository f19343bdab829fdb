#include "Scheduler.h"

#include "engine/Component.h"

#include <algorithm>
#include <cassert>

namespace engine {

void Scheduler::AddMethod(Component* owner, MethodCall method, float delay, float period)
{
    assert(owner != nullptr && !method.empty());
    std::uint32_t slot = 0;
    NewCall(owner, false, false, period, slot).method = method;
    Schedule(slot, delay);
}

void Scheduler::AddTask(Component* owner, std::function<void()> fn, float delay, bool unscaled)
{
    assert(owner != nullptr && fn);
    std::uint32_t slot = 0;
    NewCall(owner, unscaled, true, -1, slot).fn = std::move(fn);
    Schedule(slot, delay);
}

Scheduler::Call& Scheduler::NewCall(Component* owner, bool unscaled, bool stopWhenInactive, float period,
                                    std::uint32_t& slot)
{
    if (_freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(_calls.size());
        _calls.emplace_back();
    } else {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    Call& call = _calls[slot];
    call.period = period;
    call.unscaled = unscaled;
    call.stopWhenInactive = stopWhenInactive;
    call.owner = owner;
    call.life = owner->lifeToken();
    return call;
}

void Scheduler::Schedule(std::uint32_t slot, float delay)
{
    const bool unscaled = _calls[slot].unscaled;
    const float wait = std::max(0.0f, delay);
    (unscaled ? _unscaled : _scaled).Push(DueEntry{(unscaled ? _unscaledNow : _now) + wait, _nextSeq++, slot}, wait);
}

void Scheduler::Free(std::uint32_t slot)
{
    Call& call = _calls[slot];
    call.life.reset();
    if (call.fn) {
        call.fn = nullptr;
    }
    _freeSlots.push_back(slot);
}

void Scheduler::RunDue(double time, double unscaledTime)
{
    SetNow(time, unscaledTime);
    // Calls scheduled from here on (by the calls run now) wait for the next frame.
    _seqLimit = _nextSeq;
    RunQueue(_scaled, time);
    RunQueue(_unscaled, unscaledTime);
}

void Scheduler::RunQueue(DueQueue& queue, double now)
{
    // Take every call that is due before running any: what they schedule waits in the queue for
    // a later run. The calls stay in their slots until they have run; a slot is freed only by the
    // run that took it, so new calls never land in a slot of the batch. The buffer is borrowed, so
    // a nested run would get a fresh one.
    std::vector<DueEntry> batch = std::move(_batch);
    batch.clear();
    queue.TakeDue(now, _seqLimit, batch);
    const std::uint64_t clears = _clears;
    for (const DueEntry& entry : batch) {
        Call& call = _calls[entry.slot];
        if (!call.life->alive || (call.stopWhenInactive && !call.owner->isActiveAndEnabled())) {
            Free(entry.slot);
            continue;
        }
        if (call.fn) {
            // Out of its slot first: what it schedules may move `_calls`, and a task runs once.
            const std::function<void()> fn = std::move(call.fn);
            Free(entry.slot);
            fn();
        } else {
            // Copied, since `_calls` may move while it runs.
            const MethodCall method = call.method;
            method(*call.owner);
            if (_clears == clears) {
                Call& after = _calls[entry.slot];
                if (after.period > 0 && after.life->alive) {
                    // Repeats from its due time, in the slot it holds.
                    queue.Push(DueEntry{entry.due + after.period, _nextSeq++, entry.slot}, after.period);
                } else {
                    Free(entry.slot);
                }
            }
        }
        if (_clears != clears) {
            break; // the rest of the batch was dropped with every other call
        }
    }
    batch.clear();
    _batch = std::move(batch);
}

void Scheduler::Clear()
{
    _scaled.Clear();
    _unscaled.Clear();
    _calls.clear();
    _freeSlots.clear();
    ++_clears;
}

} // namespace engine
