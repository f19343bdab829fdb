/*
 * Runs Xvfb as a child process and holds the constructor until the display's socket file appears,
 * the start fails or the deadline passes. The outcome is settled once, in `_up`.
 */
#include "VirtualDisplay.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace ringburst_support {

VirtualDisplay::VirtualDisplay(int number, int width, int height) : _name(":" + std::to_string(number))
{
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    _server = std::make_unique<ChildProcess>(
        ChildProcess::Options{.args = {_name, "-screen", "0", screen, "-nolisten", "tcp"}, .program = "Xvfb"});
    // Display 95 is reached through /tmp/.X11-unix/X95.
    const std::filesystem::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (_server->started() && !std::filesystem::exists(socket) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    _up = _server->started() && std::filesystem::exists(socket);
}

VirtualDisplay::~VirtualDisplay()
{
    // SIGTERM, unlike SIGKILL, lets the server remove its socket and lock file before Wait
    // collects it.
    _server->Signal(SIGTERM);
    _server->Wait();
}

} // namespace ringburst_support
