#include "DueQueue.h"

#include <algorithm>

namespace engine {

namespace {

bool Earlier(const DueEntry& a, const DueEntry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; }

/// The heap's order: its front is the earliest entry.
struct Later {
    bool operator()(const DueEntry& a, const DueEntry& b) const { return Earlier(b, a); }
};

} // namespace

void DueQueue::Push(const DueEntry& entry, float delay)
{
    // A lane stays in due order; an entry due before its last one waits in the heap. The lane of
    // the previous push is tried first: most pushes of a frame share its delay.
    const auto fits = [&entry](const Lane& lane) { return lane.empty() || lane.entries.back().due <= entry.due; };
    if (Lane& last = _lanes[_lastLane]; last.delay == delay && fits(last)) {
        last.entries.push_back(entry);
        return;
    }
    std::size_t free = LANES;
    for (std::size_t i = 0; i < LANES; ++i) {
        Lane& lane = _lanes[i];
        if (lane.delay == delay) {
            if (!fits(lane)) {
                PushHeap(entry);
                return;
            }
            lane.entries.push_back(entry);
            _lastLane = i;
            return;
        }
        if (free == LANES && lane.empty()) {
            free = i;
        }
    }
    if (free == LANES) {
        PushHeap(entry);
        return;
    }
    _lanes[free].delay = delay;
    _lanes[free].entries.push_back(entry);
    _lastLane = free;
}

void DueQueue::PushHeap(const DueEntry& entry)
{
    _heap.push_back(entry);
    std::push_heap(_heap.begin(), _heap.end(), Later{});
}

void DueQueue::TakeDue(double now, std::uint64_t seqLimit, std::vector<DueEntry>& out)
{
    // A lane's due prefix ends at its first entry not due or pushed too late: those after it are
    // due later or pushed later still.
    std::array<std::size_t, LANES> ends{};
    for (std::size_t i = 0; i < LANES; ++i) {
        const Lane& lane = _lanes[i];
        std::size_t end = lane.head;
        while (end < lane.entries.size() && lane.entries[end].due <= now && lane.entries[end].seq < seqLimit) {
            ++end;
        }
        ends[i] = end;
    }
    _fromHeap.clear();
    _tooNew.clear();
    while (!_heap.empty() && _heap.front().due <= now) {
        std::pop_heap(_heap.begin(), _heap.end(), Later{});
        const DueEntry entry = _heap.back();
        _heap.pop_back();
        (entry.seq < seqLimit ? _fromHeap : _tooNew).push_back(entry);
    }
    for (const DueEntry& entry : _tooNew) {
        PushHeap(entry);
    }
    Merge(ends, out);
    for (std::size_t i = 0; i < LANES; ++i) {
        Lane& lane = _lanes[i];
        lane.head = ends[i];
        if (lane.empty()) {
            lane.entries.clear();
            lane.head = 0;
        } else if (lane.head >= 64 && lane.head * 2 >= lane.entries.size()) {
            // Drop the taken entries once they are the larger part, so each is moved at most once.
            lane.entries.erase(lane.entries.begin(), lane.entries.begin() + static_cast<std::ptrdiff_t>(lane.head));
            lane.head = 0;
        }
    }
}

void DueQueue::Merge(const std::array<std::size_t, LANES>& ends, std::vector<DueEntry>& out)
{
    std::array<std::size_t, LANES + 1> at{};
    std::array<std::size_t, LANES + 1> end{};
    std::array<const DueEntry*, LANES + 1> runs{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < LANES; ++i) {
        if (ends[i] > _lanes[i].head) {
            runs[count] = _lanes[i].entries.data();
            at[count] = _lanes[i].head;
            end[count] = ends[i];
            ++count;
        }
    }
    if (!_fromHeap.empty()) {
        runs[count] = _fromHeap.data();
        at[count] = 0;
        end[count] = _fromHeap.size();
        ++count;
    }
    // Usually a frame's due calls come from one lane: they are in order already.
    while (count > 1) {
        std::size_t best = 0;
        for (std::size_t r = 1; r < count; ++r) {
            if (Earlier(runs[r][at[r]], runs[best][at[best]])) {
                best = r;
            }
        }
        out.push_back(runs[best][at[best]]);
        if (++at[best] == end[best]) {
            --count;
            runs[best] = runs[count];
            at[best] = at[count];
            end[best] = end[count];
        }
    }
    if (count == 1) {
        out.insert(out.end(), runs[0] + at[0], runs[0] + end[0]);
    }
}

std::size_t DueQueue::size() const
{
    std::size_t total = _heap.size();
    for (const Lane& lane : _lanes) {
        total += lane.entries.size() - lane.head;
    }
    return total;
}

void DueQueue::Clear()
{
    for (Lane& lane : _lanes) {
        lane.entries.clear();
        lane.head = 0;
    }
    _heap.clear();
}

} // namespace engine
