#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brevane::GameUtils {

/// Non-blocking HTTP posts over one libcurl multi handle, advanced by its owner on the main
/// thread. Nothing here blocks except `Drain`, whose wait is bounded by the caller.
class HttpClient {
public:
    /// How a transfer ended. `ok` is false on a network error or an HTTP status of 400 or more;
    /// `error` then says why.
    struct Result {
        bool ok = false;
        long status = 0;
        std::string body;
        std::string error;
    };
    using Done = std::function<void(const Result&)>;

    struct Options {
        /// Longest wait for the connection, TLS included, in milliseconds.
        long connectTimeoutMs = 3000;
        /// Longest time for the whole transfer, in milliseconds.
        long totalTimeoutMs = 5000;
    };

    /// A response body longer than this many bytes ends the transfer with an error.
    static constexpr std::size_t MAX_RESPONSE_BYTES = 1 << 20;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a POST of `body` as "application/json" to `uri` (http or https only; an address
    /// holding a line break is refused). `done` runs once, from a later `Poll` or `Drain`, never
    /// inside this call.
    void Post(const std::string& uri, std::string body, const Options& options, Done done);
    /// Advances every transfer without waiting and reports those that finished.
    void Poll();
    /// Waits for the transfers until none is left or `deadline` has passed.
    void Drain(std::chrono::steady_clock::time_point deadline);
    /// Transfers started and not yet reported.
    [[nodiscard]] std::size_t pendingCount() const { return _transfers.size() + _failed.size(); }

private:
    struct Transfer;

#ifndef __EMSCRIPTEN__
    /// The libcurl multi handle (libcurl declares it as void); null when libcurl failed to start.
    /// The browser build posts through the page's fetch and has none.
    void* _multi;
#endif
    std::vector<std::unique_ptr<Transfer>> _transfers;
    /// Transfers that could not even start; reported by the next `Poll`.
    std::vector<std::pair<Done, Result>> _failed;
};

} // namespace Brevane::GameUtils
