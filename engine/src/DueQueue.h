#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A waiting call's place in a `DueQueue`: when it is due, when it was scheduled (which breaks
/// ties between equal due times), and the slot that holds what it runs.
struct DueEntry {
    double due;
    std::uint64_t seq;
    std::uint32_t slot;
};

/// Waiting calls of one clock, handed out by due time, then by scheduling order.
///
/// Most calls of a frame are scheduled with the same few delays (every hit of a block flashes it
/// for the same time), and calls pushed with one delay come due in the order they were pushed.
/// Such calls wait in first-in first-out lanes, one per delay, where pushing and taking cost O(1);
/// the few calls that fit no lane (more distinct delays than lanes, or a due time before the
/// lane's last one) wait in a heap.
class DueQueue {
public:
    /// Adds `entry`, whose `seq` must be above every seq pushed before; `delay` is the time it was
    /// scheduled after (the lane it may join).
    void Push(const DueEntry& entry, float delay);
    /// Appends to `out`, by due time then seq, every entry due at `now` (due <= now) whose seq is
    /// below `seqLimit`, and removes them. Entries pushed at or after `seqLimit` stay.
    void TakeDue(double now, std::uint64_t seqLimit, std::vector<DueEntry>& out);
    [[nodiscard]] std::size_t size() const;
    void Clear();

private:
    /// Entries pushed with one delay, in due order; those before `head` are taken.
    struct Lane {
        float delay = 0;
        std::size_t head = 0;
        std::vector<DueEntry> entries;

        [[nodiscard]] bool empty() const { return head == entries.size(); }
    };
    /// Enough for the delays a busy field uses at once; more only lengthen each push's search.
    static constexpr std::size_t LANES = 8;

    void PushHeap(const DueEntry& entry);
    /// Merges the due prefixes of the lanes and `_fromHeap` into `out`.
    void Merge(const std::array<std::size_t, LANES>& ends, std::vector<DueEntry>& out);

    std::array<Lane, LANES> _lanes;
    /// The lane of the last push into a lane.
    std::size_t _lastLane = 0;
    std::vector<DueEntry> _heap;
    /// Kept between frames so that taking the due entries allocates nothing once warm.
    std::vector<DueEntry> _fromHeap;
    std::vector<DueEntry> _tooNew;
};

} // namespace engine
