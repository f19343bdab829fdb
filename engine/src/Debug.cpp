/*
 * Writes log messages to stderr and to every registered sink. The four level functions all go
 * through Write, which reads one shared set of sinks and switches. A LogCapture is itself a sink
 * for as long as it lives.
 */
#include "engine/Debug.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct Sinks {
    std::map<int, Debug::Sink> sinks;
    int nextId = 1;
    bool stderrOn = true;
    bool verbose = false;
};

Sinks& State()
{
    // Built on first use, so logging already works while other files' static objects are being
    // constructed.
    static Sinks s;
    return s;
}

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Verbose:
        return "verbose";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

} // namespace

void Debug::LogVerbose(const std::string& message) { Write(LogLevel::Verbose, message); }
void Debug::Log(const std::string& message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(const std::string& message) { Write(LogLevel::Warning, message); }
void Debug::LogError(const std::string& message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, const std::string& message)
{
    Sinks& s = State();
    // The switches filter stderr only: sinks receive verbose messages even while verbose output is
    // off.
    if (s.stderrOn && (level != LogLevel::Verbose || s.verbose)) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
    }
    // Copy: a sink may add or remove sinks.
    const auto sinks = s.sinks;
    for (const auto& [id, sink] : sinks) {
        sink(level, message);
    }
}

int Debug::AddSink(Sink sink)
{
    Sinks& s = State();
    // Ids count up and are not reused, so removing an old id cannot hit a newer sink.
    const int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) { State().sinks.erase(id); }

void Debug::SetStderr(bool enabled) { State().stderrOn = enabled; }

void Debug::SetVerbose(bool enabled) { State().verbose = enabled; }

// The sink holds `this`, so the destructor has to remove it before the lines go away.
LogCapture::LogCapture() : _sink(Debug::AddSink([this](LogLevel, const std::string& line) { _lines.push_back(line); }))
{}

LogCapture::~LogCapture() { Debug::RemoveSink(_sink); }

bool LogCapture::Contains(const std::string& fragment) const
{
    for (const std::string& line : _lines) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace engine
