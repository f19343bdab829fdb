#pragma once

#include "engine/Time.h"
#include "progress/Comfort.h"

namespace Brevane {

/// One answer of the comfort settings (`Comfort::ShowFeedbackNumbers`, ...) read from the store
/// at most once a frame, and again after any change made through `Comfort`: for the field's hits,
/// which ask hundreds of times a frame. Each holder keeps its own, so a new scene reads afresh; a
/// change written to the store directly is seen from the next frame.
class ComfortFrameCache {
public:
    explicit ComfortFrameCache(bool (*read)()) : _read(read) {}

    [[nodiscard]] bool Get()
    {
        const long long frame = engine::Time::frameCount();
        const unsigned revision = Comfort::Revision();
        if (frame != _frame || revision != _revision) {
            _frame = frame;
            _revision = revision;
            _answer = _read();
        }
        return _answer;
    }

private:
    bool (*_read)();
    long long _frame = -1;
    unsigned _revision = 0;
    bool _answer = false;
};

} // namespace Brevane
