#pragma once

#include "services/analytics/DevicePlatform.h"
#include "services/hub/BaseManager.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Brevane::GameUtils {

class HttpClient;

/// HTTP requests to the maker's backend and the identity sent with them.
///
/// Posts run inside libcurl while the game goes on; once per frame the manager looks at the
/// finished ones and runs their completions on the main thread. At quit, pending posts get at
/// most `QUIT_WAIT_MS` of real time to finish. Nothing is retried or kept for later.
class RequestManager : public BaseManager {
public:
    /// Receives the response text, or none after a network error or an HTTP status >= 400.
    using Completion = std::function<void(const std::optional<std::string>&)>;

    /// Real time given to pending posts at quit, in milliseconds.
    static constexpr int QUIT_WAIT_MS = 800;

    /// Longest wait for a connection, and for a whole transfer, in milliseconds.
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 5000;

    RequestManager();
    ~RequestManager() override;

    /// The backend address of `path`: the production base (or, with `DEV_MODE` set and `prod`
    /// false, the development base), the API version, "/" and `path`.
    [[nodiscard]] static std::string GetUrlEmptyStatic(const std::string& path, bool prod);
    /// `GetUrlEmptyStatic(path, false)`.
    [[nodiscard]] std::string GetUrlEmpty(const std::string& path) const;

    /// Posts `data` as JSON to `uri` and logs it, identifiers and the address's user information
    /// masked; an address holding a line break is refused unlogged. `completion` (may be
    /// empty) runs once, on a later frame.
    void SendPost(const std::string& uri, const std::string& data, Completion completion);
    /// Posts started whose answer has not been looked at yet.
    [[nodiscard]] std::size_t pendingCount() const;

    // The identity of the session reports.
    [[nodiscard]] std::string GetDeviceKey() const;
    [[nodiscard]] std::string GetAdvertisingId() const;
    [[nodiscard]] std::string GetGameKey() const;
    [[nodiscard]] std::string GetGameAbTesting() const;
    [[nodiscard]] DevicePlatform GetDevicePlatform() const;

    /// Asks the platform for the advertising identifier and stores it when there is one.
    void Start() override;
    void Update() override;
    /// Waits a bounded time for the pending posts.
    void OnApplicationQuit() override;

private:
    [[nodiscard]] std::string MaskIdentifiers(std::string text) const;
    void WaitAtQuit();

    std::unique_ptr<HttpClient> _http;
    /// Shared by every wait at quit, so posts made by later quit hooks still get the rest of it.
    std::optional<std::chrono::steady_clock::time_point> _quitDeadline;
};

} // namespace Brevane::GameUtils
