/*
 * Gives tests real network peers on the loopback address: a server that records what it receives,
 * one that fails in a chosen way, and a port that refuses connections. The system picks the ports,
 * so tests need no fixed numbers. Each server runs on a thread started in its constructor and
 * joined in its destructor. The test reads results through accessors while that thread is running,
 * so shared state sits behind a mutex or in atomics.
 */
#pragma once

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services_test {

/// An HTTP server on 127.0.0.1 that records every POST and answers `reply`.
class RecordingServer {
public:
    struct Post {
        std::string path;
        std::string contentType;
        std::string body;
    };

    explicit RecordingServer(std::string reply = "") : _reply(std::move(reply))
    {
        _server.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The request is recorded before the reply is set, so a client that has its answer
                // can rely on `posts()` containing the request. The lock covers only the list.
                std::lock_guard<std::mutex> lock(_mutex);
                _posts.push_back({request.path, request.get_header_value("Content-Type"), request.body});
            }
            response.set_content(_reply, "text/plain");
        });
        // One request per connection: a client's idle connection must not hold `stop` up.
        _server.set_keep_alive_max_count(1);
        // Binding happens before the thread starts, so the port is known when the constructor
        // returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // `stop` only works on a running server.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The deadline keeps a server that fails to start from blocking the test forever.
        while (!_server.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~RecordingServer()
    {
        // `stop` makes the listening call return; joining first would wait without end.
        _server.stop();
        _thread.join();
    }
    // The handler and the thread both hold `this`, so the object must stay where it is.
    RecordingServer(const RecordingServer&) = delete;
    RecordingServer& operator=(const RecordingServer&) = delete;

    [[nodiscard]] int port() const { return _port; }
    /// Base address in the backend's form, ending in "/v".
    [[nodiscard]] std::string base() const { return "http://127.0.0.1:" + std::to_string(_port) + "/v"; }
    // Returns a copy made under the lock, so the caller can walk it while new requests arrive.
    [[nodiscard]] std::vector<Post> posts() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _posts;
    }

private:
    std::string _reply;
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<Post> _posts;
};

/// How `FaultyServer` treats each connection once it has read the request.
enum class Fault { Http500, Reset, CloseWithoutReply, Stall };

/// A TCP server on 127.0.0.1 that misbehaves in one chosen way.
class FaultyServer {
public:
    // The address keeps port 0, which asks the system for a free port; `getsockname` then tells
    // which one it chose.
    explicit FaultyServer(Fault fault) : _fault(fault)
    {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_listen, 8) != 0) {
            std::abort();
        }
        socklen_t length = sizeof address;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Started last, in the body, so that the socket and all members, including those declared
        // after `_thread`, are ready before `Run` uses them.
        _thread = std::thread([this] { Run(); });
    }
    ~FaultyServer()
    {
        // The order matters: flag, join, then close. Once the thread has ended, nothing else
        // touches `_held` or the sockets.
        _stop = true;
        _thread.join();
        for (int fd : _held) {
            ::close(fd);
        }
        ::close(_listen);
    }
    FaultyServer(const FaultyServer&) = delete;
    FaultyServer& operator=(const FaultyServer&) = delete;

    [[nodiscard]] int port() const { return _port; }
    /// Connections accepted so far.
    [[nodiscard]] int accepted() const { return _accepted; }

private:
    void Run()
    {
        while (!_stop) {
            pollfd p{_listen, POLLIN, 0};
            // Waiting at most 10 ms at a time lets the loop notice `_stop`; a plain blocking
            // `accept` could hold the destructor up forever.
            if (::poll(&p, 1, 10) <= 0) {
                continue;
            }
            const int fd = ::accept(_listen, nullptr, nullptr);
            if (fd < 0) {
                continue;
            }
            // Counted before reading, so a client that connects and sends nothing is counted too.
            ++_accepted;
            ReadRequest(fd);
            Misbehave(fd);
        }
    }

    // Reads the head and the announced body, for at most two seconds.
    void ReadRequest(int fd)
    {
        std::string data;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!_stop && std::chrono::steady_clock::now() < deadline) {
            const std::size_t head = data.find("\r\n\r\n");
            if (head != std::string::npos) {
                const std::size_t at = data.find("Content-Length: ");
                // 16 is the length of "Content-Length: ". Without that header the body counts as
                // empty and the head alone completes the request.
                const std::size_t body =
                    at == std::string::npos ? 0 : std::strtoul(data.c_str() + at + 16, nullptr, 10);
                // The 4 covers the blank line after the head: with `head` at 100 and a body of 20
                // bytes, 124 bytes are needed.
                if (data.size() >= head + 4 + body) {
                    return;
                }
            }
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            // Zero means the client closed its side and a negative value is an error. Either way
            // reading ends and the chosen fault still follows.
            if (n <= 0) {
                return;
            }
            data.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // Takes over the descriptor: each case closes it except `Stall`, which leaves that to the
    // destructor.
    void Misbehave(int fd)
    {
        switch (_fault) {
        case Fault::Http500: {
            const std::string reply =
                "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\nConnection: close\r\n\r\noops";
            (void)::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(fd);
            return;
        }
        case Fault::Reset: {
            // A zero linger time makes close send a reset instead of a graceful end.
            const linger abort{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            ::close(fd);
            return;
        }
        // The request has already been read, so this close is an ordinary end of the connection;
        // unread data could turn it into a reset.
        case Fault::CloseWithoutReply:
            ::close(fd);
            return;
        case Fault::Stall:
            // The connection stays open and silent, so the client waits until its own timeout or
            // until this server is destroyed.
            _held.push_back(fd);
            return;
        }
    }

    Fault _fault;
    int _listen = -1;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    std::atomic<int> _accepted{0};
    std::vector<int> _held;
};

/// A loopback port on which nothing listens: connecting to it is refused.
inline int ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The number has to be read while the socket is still open. `listen` is never called, so no
    // connection is accepted at any point.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace services_test
