// The browser build's HTTP posts: the browser's fetch, with keepalive so that a post started as
// the page goes hidden or closes still reaches the server. The page cannot block, so `Drain`
// reports what has finished and leaves the rest to the browser.
#include "services/analytics/HttpClient.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

// clang-format off
EM_JS(void, ringburst_fetch_post, (int id, const char* uri, const char* body, int connectMs, int totalMs,
                                   double maxBytes), {
    const results = Module.ringburstFetches || (Module.ringburstFetches = new Map());
    const dropped = Module.ringburstFetchesDropped || (Module.ringburstFetchesDropped = new Set());
    // A post whose client is gone is answered to nobody.
    const report = (result) => {
        if (!dropped.delete(id)) {
            results.set(id, JSON.stringify(result));
        }
    };
    const failure = (e) => ({ ok: false, status: 0, body: "", error: String(e && e.message || e) });
    // The body's text, null once it is longer than maxBytes: the rest is never read.
    const readBody = async (response) => {
        if (!response.body) {
            return "";
        }
        const reader = response.body.getReader();
        const chunks = [];
        let size = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done) {
                break;
            }
            size += value.byteLength;
            if (size > maxBytes) {
                reader.cancel().catch(() => {});
                return null;
            }
            chunks.push(value);
        }
        const bytes = new Uint8Array(size);
        let at = 0;
        for (const chunk of chunks) {
            bytes.set(chunk, at);
            at += chunk.byteLength;
        }
        return new TextDecoder().decode(bytes);
    };
    // The browser has no separate connection timeout: the whole post is bounded by the longer.
    const signal = AbortSignal.timeout(Math.max(connectMs, totalMs));
    try {
        fetch(UTF8ToString(uri), {
            method: "POST", mode: "cors", keepalive: true, signal: signal, cache: "no-store",
            headers: { "Content-Type": "application/json" }, body: UTF8ToString(body)
        }).then(async (response) => {
            const text = await readBody(response);
            report(text === null
                ? { ok: false, status: response.status, body: "", error: "the response is too long" }
                : { ok: response.ok, status: response.status, body: text,
                    error: response.ok ? "" : "HTTP status " + response.status });
        }).catch((e) => report(failure(e)));
    } catch (e) {
        report(failure(e));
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
// The client of post `id` is gone: its answer, there or still to come, is dropped.
EM_JS(void, ringburst_fetch_forget, (int id), {
    const results = Module.ringburstFetches;
    if (!results || !results.delete(id)) {
        (Module.ringburstFetchesDropped || (Module.ringburstFetchesDropped = new Set())).add(id);
    }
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

HttpClient::~HttpClient()
{
    // The browser finishes the posts (keepalive); their answers have no one left to hear them.
    for (const auto& t : _transfers) {
        ringburst_fetch_forget(t->id);
    }
}

void HttpClient::Post(const std::string& uri, std::string body, const Options& options, Done done)
{
    if (!WebAddress(uri) || uri.find_first_of("\r\n") != std::string::npos) {
        Result result;
        result.error =
            WebAddress(uri) ? "the address holds a line break" : "only http and https addresses are posted to";
        _failed.emplace_back(std::move(done), std::move(result));
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->id = NextId();
    t->done = std::move(done);
    ringburst_fetch_post(t->id, uri.c_str(), body.c_str(), static_cast<int>(options.connectTimeoutMs),
                         static_cast<int>(options.totalTimeoutMs), static_cast<double>(MAX_RESPONSE_BYTES));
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
