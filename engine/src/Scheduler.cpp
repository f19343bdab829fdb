#include "Scheduler.h"

#include "engine/Component.h"

#include <algorithm>
#include <cassert>

namespace engine {

void Scheduler::AddMethod(Component* owner, MethodCall method, float delay, float period)
{
    assert(owner != nullptr && !method.empty());
    Call call;
    call.period = period;
    call.owner = owner;
    call.method = method;
    Add(std::move(call), delay);
}

void Scheduler::AddTask(Component* owner, std::function<void()> fn, float delay, bool unscaled)
{
    assert(owner != nullptr && fn);
    Call call;
    call.unscaled = unscaled;
    call.stopWhenInactive = true;
    call.owner = owner;
    call.fn = std::move(fn);
    Add(std::move(call), delay);
}

void Scheduler::Add(Call call, float delay)
{
    call.life = call.owner->lifeToken();
    const double now = call.unscaled ? _unscaledNow : _now;
    Push(std::move(call), now + std::max(0.0f, delay));
}

void Scheduler::Push(Call call, double due)
{
    std::uint32_t slot = 0;
    if (_freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(_calls.size());
        _calls.push_back(std::move(call));
    } else {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
        _calls[slot] = std::move(call);
    }
    auto& heap = _calls[slot].unscaled ? _unscaled : _scaled;
    heap.push_back(Entry{due, _nextSeq++, slot});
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

void Scheduler::RunHeap(std::vector<Entry>& heap, double now)
{
    // Take every call that is due before running any: what they schedule or clear does not touch
    // the calls taken. The buffers are borrowed, so a nested run would get fresh ones.
    std::vector<Due> batch = std::move(_batch);
    std::vector<Entry> tooNew = std::move(_tooNew);
    batch.clear();
    tooNew.clear();
    while (!heap.empty() && heap.front().due <= now) {
        std::pop_heap(heap.begin(), heap.end(), Later{});
        const Entry entry = heap.back();
        heap.pop_back();
        if (entry.seq >= _seqLimit) {
            tooNew.push_back(entry);
        } else {
            batch.push_back(Due{entry.due, std::move(_calls[entry.slot])});
            _calls[entry.slot] = Call{};
            _freeSlots.push_back(entry.slot);
        }
    }
    for (const Entry& entry : tooNew) {
        heap.push_back(entry);
        std::push_heap(heap.begin(), heap.end(), Later{});
    }
    for (Due& due : batch) {
        Call& call = due.call;
        if (!call.life->alive) {
            continue;
        }
        if (call.stopWhenInactive && !call.owner->isActiveAndEnabled()) {
            continue;
        }
        if (call.fn) {
            call.fn();
        } else {
            call.method(*call.owner);
        }
        if (call.period > 0 && call.life->alive) {
            Push(std::move(call), due.due + call.period);
        }
    }
    batch.clear();
    tooNew.clear();
    _batch = std::move(batch);
    _tooNew = std::move(tooNew);
}

void Scheduler::Clear()
{
    _scaled.clear();
    _unscaled.clear();
    _calls.clear();
    _freeSlots.clear();
}

} // namespace engine
