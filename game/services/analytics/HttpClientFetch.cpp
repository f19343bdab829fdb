// The browser build's HTTP posts: the browser's fetch, with keepalive so that a post started as
// the page goes hidden or closes still reaches the server. The page cannot block, so `Drain`
// reports what has finished and leaves the rest to the browser.
#include "services/analytics/HttpClient.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

// clang-format off
EM_JS(void, ringburst_fetch_post, (int id, const char* uri, const char* body, int connectMs, int totalMs), {
    const results = Module.ringburstFetches || (Module.ringburstFetches = new Map());
    const report = (result) => results.set(id, JSON.stringify(result));
    // The browser has no separate connection timeout: the whole post is bounded by the longer.
    const signal = AbortSignal.timeout(Math.max(connectMs, totalMs));
    try {
        fetch(UTF8ToString(uri), {
            method: "POST", mode: "cors", keepalive: true, signal: signal, cache: "no-store",
            headers: { "Content-Type": "application/json" }, body: UTF8ToString(body)
        }).then((response) => response.text().then((text) => report({
            ok: response.ok, status: response.status, body: text,
            error: response.ok ? "" : "HTTP status " + response.status
        }))).catch((e) => report({ ok: false, status: 0, body: "", error: String(e && e.message || e) }));
    } catch (e) {
        report({ ok: false, status: 0, body: "", error: String(e && e.message || e) });
    }
});
EM_JS(char*, ringburst_fetch_result, (int id), {
    const results = Module.ringburstFetches;
    const result = results && results.get(id);
    if (result === undefined) {
        return 0;
    }
    results.delete(id);
    return stringToNewUTF8(result);
});
// clang-format on

namespace Brevane::GameUtils {

struct HttpClient::Transfer {
    int id = 0;
    Done done;
};

namespace {

int NextId()
{
    static int id = 0;
    return ++id;
}

bool WebAddress(const std::string& uri)
{
    const std::string scheme = uri.substr(0, uri.find(':'));
    std::string lower(scheme.size(), ' ');
    std::transform(scheme.begin(), scheme.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return uri.size() > scheme.size() && (lower == "http" || lower == "https");
}

} // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() = default;

void HttpClient::Post(const std::string& uri, std::string body, const Options& options, Done done)
{
    if (!WebAddress(uri)) {
        Result result;
        result.error = "only http and https addresses are posted to";
        _failed.emplace_back(std::move(done), std::move(result));
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->id = NextId();
    t->done = std::move(done);
    ringburst_fetch_post(t->id, uri.c_str(), body.c_str(), static_cast<int>(options.connectTimeoutMs),
                         static_cast<int>(options.totalTimeoutMs));
    _transfers.push_back(std::move(t));
}

void HttpClient::Poll()
{
    // Reported after the bookkeeping, so a `done` may start new posts.
    std::vector<std::pair<Done, Result>> finished = std::move(_failed);
    _failed.clear();
    for (auto it = _transfers.begin(); it != _transfers.end();) {
        char* text = ringburst_fetch_result((*it)->id);
        if (text == nullptr) {
            ++it;
            continue;
        }
        const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
        std::free(text);
        Result result;
        if (reply.is_object()) {
            result.ok = reply.value("ok", false);
            result.status = reply.value("status", 0L);
            result.body = reply.value("body", "");
            result.error = reply.value("error", "");
        } else {
            result.error = "the browser's answer could not be read";
        }
        if (result.body.size() > MAX_RESPONSE_BYTES) {
            result = Result{.ok = false, .status = result.status, .body = {}, .error = "the response is too long"};
        }
        finished.emplace_back(std::move((*it)->done), std::move(result));
        it = _transfers.erase(it);
    }
    for (auto& [done, result] : finished) {
        if (done) {
            done(result);
        }
    }
}

void HttpClient::Drain(std::chrono::steady_clock::time_point /*deadline*/) { Poll(); }

} // namespace Brevane::GameUtils
