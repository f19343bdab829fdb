/*
 * Steps the engine by a fixed time, testing the frame limit, the quit request and shouldStop
 * before each frame.
 */
#include "platform/headless/HeadlessLoop.h"

namespace platform {

long long HeadlessLoop::Run(long long frames, float frameSeconds)
{
    long long ran = 0;
    while ((frames < 0 || ran < frames) && !_engine.platform().quitRequested() && !(shouldStop && shouldStop())) {
        _engine.Frame(frameSeconds);
        ++ran;
    }
    return ran;
}

} // namespace platform
