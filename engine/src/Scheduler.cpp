#include "Scheduler.h"

#include "engine/Component.h"

#include <algorithm>
#include <cassert>

namespace engine {

void Scheduler::Add(Component* owner, std::function<void()> fn, float delay, float period, bool unscaled,
                    bool stopWhenInactive)
{
    assert(owner != nullptr);
    const double now = unscaled ? _unscaledNow : _now;
    Push(Call{now + std::max(0.0f, delay), _nextSeq++, period, unscaled, stopWhenInactive, owner, owner->lifeToken(),
              std::move(fn)});
}

void Scheduler::Push(Call call)
{
    auto& heap = call.unscaled ? _unscaled : _scaled;
    heap.push_back(std::move(call));
    std::push_heap(heap.begin(), heap.end(), Later{});
}

void Scheduler::RunDue(double time, double unscaledTime)
{
    SetNow(time, unscaledTime);
    // Calls scheduled from here on (by the calls run now) wait for the next frame.
    _seqLimit = _nextSeq;
    RunHeap(_scaled, time);
    RunHeap(_unscaled, unscaledTime);
}

void Scheduler::RunHeap(std::vector<Call>& heap, double now)
{
    // Take every call that is due before running any.
    std::vector<Call> batch;
    std::vector<Call> tooNew;
    while (!heap.empty() && heap.front().due <= now) {
        std::pop_heap(heap.begin(), heap.end(), Later{});
        if (heap.back().seq >= _seqLimit) {
            tooNew.push_back(std::move(heap.back()));
        } else {
            batch.push_back(std::move(heap.back()));
        }
        heap.pop_back();
    }
    for (Call& call : tooNew) {
        Push(std::move(call));
    }
    for (Call& call : batch) {
        if (!call.life->alive) {
            continue;
        }
        if (call.stopWhenInactive && !call.owner->isActiveAndEnabled()) {
            continue;
        }
        call.fn();
        if (call.period > 0 && call.life->alive) {
            call.due += call.period;
            call.seq = _nextSeq++;
            Push(std::move(call));
        }
    }
}

void Scheduler::Clear()
{
    _scaled.clear();
    _unscaled.clear();
}

} // namespace engine
