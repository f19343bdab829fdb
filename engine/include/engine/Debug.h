#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// `Verbose` is for lines written at every occurrence of a frequent event (each ball launched):
/// every sink gets them, standard error only at the verbose level.
enum class LogLevel { Verbose, Info, Warning, Error };

/// The log. Lines go to every sink; by default to standard error.
class Debug {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void LogVerbose(const std::string& message);
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void Write(LogLevel level, const std::string& message);

    /// Adds a sink; returns its id for `RemoveSink`.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Turns the standard-error sink on or off (the automation driver keeps it on).
    static void SetStderr(bool enabled);
    /// Whether `Verbose` lines reach standard error too (off by default).
    static void SetVerbose(bool enabled);
};

/// Records every log line written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<std::string>& lines() const { return _lines; }
    [[nodiscard]] bool Contains(const std::string& fragment) const;
    void Clear() { _lines.clear(); }

private:
    int _sink;
    std::vector<std::string> _lines;
};

} // namespace engine
