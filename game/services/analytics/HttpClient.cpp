/*
 * Runs HTTP posts side by side on the calling thread through libcurl's multi interface. Post
 * prepares a transfer and registers it; Poll moves the transfers forward, collects the finished
 * ones and then runs their callbacks; Drain repeats Poll with short waits until nothing is pending
 * or time is up. A post that cannot start goes to a separate list, so its callback also runs from
 * Poll and not inside Post.
 */
#include "services/analytics/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>

namespace Brevane::GameUtils {

// Everything libcurl points to during one post. It is held by unique_ptr so that the body,
// response and error buffer keep their addresses when the list of transfers grows or shrinks.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // libcurl reads the body from here for the whole transfer.
    std::string body;
    std::string response;
    char error[CURL_ERROR_SIZE] = {};
    Done done;

    ~Transfer()
    {
        // The handle goes first because it still refers to the header list.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

namespace {

HttpClient::Result NotStarted()
{
    HttpClient::Result result;
    result.error = "the HTTP client could not start";
    return result;
}

bool GlobalInit()
{
    // The static runs the global start once per process, however many clients are made, and
    // remembers whether it worked.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

size_t Append(char* data, size_t size, size_t count, void* user)
{
    auto* self = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    // A body of exactly the limit is accepted; the piece that would pass it is not stored.
    if (self->size() + bytes > HttpClient::MAX_RESPONSE_BYTES) {
        // Returning less than was given aborts the transfer.
        return 0;
    }
    self->append(data, bytes);
    return bytes;
}

} // namespace

HttpClient::HttpClient() : _multi(GlobalInit() ? curl_multi_init() : nullptr) {}

HttpClient::~HttpClient()
{
    // Handles leave the multi handle before they are freed, and the multi handle goes last.
    // Callbacks of posts still pending are not run.
    for (const auto& t : _transfers) {
        curl_multi_remove_handle(_multi, t->easy);
    }
    _transfers.clear();
    curl_multi_cleanup(_multi);
}

void HttpClient::Post(const std::string& uri, std::string body, const Options& options, Done done)
{
    if (uri.find_first_of("\r\n") != std::string::npos) {
        Result refused;
        refused.error = "the address holds a line break";
        _failed.emplace_back(std::move(done), std::move(refused));
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->body = std::move(body);
    t->done = std::move(done);
    t->easy = _multi != nullptr ? curl_easy_init() : nullptr;
    if (t->easy == nullptr) {
        _failed.emplace_back(std::move(t->done), NotStarted());
        return;
    }
    CURL* e = t->easy;
    t->headers = curl_slist_append(t->headers, "Content-Type: application/json");
    // No "Expect: 100-continue" round trip before larger bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_URL, uri.c_str());
    // Any other scheme fails inside libcurl and is reported by Poll like a network error.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so t->body must not change from here on. The
    // explicit size below lets a body contain zero bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->response);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    // On failure the Transfer is destroyed on return, which frees the handle and the headers; the
    // callback has been moved out before that.
    if (curl_multi_add_handle(_multi, e) != CURLM_OK) {
        _failed.emplace_back(std::move(t->done), NotStarted());
        return;
    }
    _transfers.push_back(std::move(t));
}

void HttpClient::Poll()
{
    // Reported after the bookkeeping, so a `done` may start new posts.
    std::vector<std::pair<Done, Result>> finished = std::move(_failed);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new
    // failures are added.
    _failed.clear();

    int running = 0;
    curl_multi_perform(_multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(_multi, &left)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        // The handle and the code are copied now because the message is no longer valid once the
        // handle is removed.
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        auto it = std::find_if(_transfers.begin(), _transfers.end(), [easy](const auto& t) { return t->easy == easy; });
        assert(it != _transfers.end());
        if (it == _transfers.end()) {
            continue;
        }
        Transfer& t = **it;
        Result result;
        if (code != CURLE_OK) {
            // The buffer has the more detailed text when libcurl filled it; otherwise the general
            // text for the code is used.
            result.error = t.error[0] != '\0' ? t.error : curl_easy_strerror(code);
        } else {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
            // Redirects are not followed, so a 302 counts as ok. A 404 does not, but its body is
            // still passed on.
            result.ok = result.status < 400;
            if (!result.ok) {
                result.error = "HTTP status " + std::to_string(result.status);
            }
            result.body = std::move(t.response);
        }
        // The order matters: the handle is detached, the callback is moved out, and then erase
        // destroys the Transfer and frees the handle.
        curl_multi_remove_handle(_multi, easy);
        finished.emplace_back(std::move(t.done), std::move(result));
        _transfers.erase(it);
    }

    for (auto& [done, result] : finished) {
        if (done) {
            done(result);
        }
    }
}

void HttpClient::Drain(std::chrono::steady_clock::time_point deadline)
{
    using namespace std::chrono;
    Poll();
    while (pendingCount() > 0) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0) {
            return;
        }
        // Waits for network activity, at most 50 ms a round and not past the deadline: with 120 ms
        // left it waits up to 50, with 30 left up to 30. Transfers unfinished at the deadline stay
        // registered.
        curl_multi_poll(_multi, nullptr, 0, static_cast<int>(std::min<long long>(left, 50)), nullptr);
        Poll();
    }
}

} // namespace Brevane::GameUtils
