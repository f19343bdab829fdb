/*
 * Answers platform questions for the engine: it opens addresses in the desktop browser, derives a
 * stable device id, and reports version, language and time. An address passes from `OpenURL`
 * through the guard built over the assets folder, and only the address in an accepted verdict goes
 * on, to the `spawn` callback in the settings or else to `Spawn`. `Spawn` records each started
 * process in `_children`; `ReapChildren` collects the finished ones at the next `OpenURL` and at
 * destruction.
 */
#include "platform/sdl/SdlPlatform.h"

#include "Sha256.h"
#include "engine/Debug.h"
#include "platform/sdl/LocalClock.h"
#include "platform/sdl/SystemLocale.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

extern char** environ;

namespace platform {
namespace {

// A file that is missing or unreadable gives an empty string, which `DeviceId` takes as the sign
// to fall back to the host name.
std::string ReadFirstLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) {
        line.pop_back();
    }
    return line;
}

} // namespace

// The guard reads `_settings`, not the moved-from parameter, so `_settings` must be declared
// before `_guard`.
SdlPlatform::SdlPlatform(Settings settings) : _settings(std::move(settings)), _guard(_settings.assetsFolder) {}

SdlPlatform::~SdlPlatform() { ReapChildren(); }

bool SdlPlatform::OpenURL(const std::string& url)
{
    ReapChildren();
    const UrlGuard::Verdict verdict = _guard.Check(url);
    if (!verdict.accepted) {
        engine::Debug::LogWarning("[Platform] refused to open an address (" + verdict.reason + "; " +
                                  UrlGuard::Describe(url) + ")");
        return false;
    }
    const std::vector<std::string> argv{"xdg-open", verdict.address};
    const bool started = _settings.spawn ? _settings.spawn(argv) : Spawn(argv);
    if (!started) {
        engine::Debug::LogWarning("[Platform] could not start the browser for an address (" + UrlGuard::Describe(url) +
                                  ")");
    }
    return started;
}

bool SdlPlatform::Spawn(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    // Returns the error number itself instead of setting `errno`. The argument pointers borrow
    // from `argv`, which outlives the call.
    const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        engine::Debug::LogWarning("[Platform] " + argv[0] + " did not start: " + std::strerror(error));
        return false;
    }
    _children.push_back(pid);
    return true;
}

void SdlPlatform::ReapChildren()
{
    std::erase_if(_children, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // `waitpid` gives 0 while the child still runs, which keeps it listed without blocking.
        // ECHILD means there is no such child left to collect, so the id is dropped.
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

std::string SdlPlatform::DeviceId()
{
    if (!_deviceId.empty()) {
        return _deviceId;
    }
    std::string machine = ReadFirstLine(_settings.machineIdFile);
    if (machine.empty()) {
        // Without a machine id the host name keeps the id stable on this machine.
        char host[256] = {};
        // The last byte is held back and stays zero, so a truncated name is still terminated.
        gethostname(host, sizeof host - 1);
        machine = std::string("host:") + host;
        engine::Debug::LogWarning("[Platform] no machine id could be read; the device id is derived from the "
                                  "host name");
    }
    // The same salt and machine text give the same digest on each run, so changing the salt, the
    // separator or the "host:" prefix changes existing ids.
    _deviceId = Sha256::Hex(_settings.deviceIdSalt + ":" + machine);
    return _deviceId;
}

std::string SdlPlatform::AppVersion() { return RINGBURST_VERSION; }

std::string SdlPlatform::SystemLanguage() { return SystemLocale::LanguageName(SystemLocale::MessagesLocale()); }

engine::CalendarDate SdlPlatform::Today() { return LocalClock::Today(); }

long long SdlPlatform::UnixTime() { return LocalClock::UnixTime(); }

} // namespace platform
