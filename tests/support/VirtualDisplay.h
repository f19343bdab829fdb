#pragma once

#include "support/ChildProcess.h"

#include <memory>
#include <string>

namespace ringburst_support {

/// A virtual X server (Xvfb) on a display of its own, for the tests and benchmarks that open the
/// game's real window; stopped with the object.
class VirtualDisplay {
public:
    /// Starts the server on display `:number` with one screen of `width` x `height` pixels and
    /// waits until it takes connections (at most 60 s, for a loaded machine).
    VirtualDisplay(int number, int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// Whether the server is up and takes connections.
    [[nodiscard]] bool up() const { return _up; }
    /// The display's name, for DISPLAY (":95").
    [[nodiscard]] const std::string& name() const { return _name; }

private:
    std::string _name;
    std::unique_ptr<ChildProcess> _server;
    bool _up = false;
};

} // namespace ringburst_support
