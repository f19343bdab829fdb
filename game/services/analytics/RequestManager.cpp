/*
 * Sends the services' posts and supplies the identity values that go into reports. SendPost passes
 * the data to the HTTP client and logs it with addresses and identifiers masked; Update lets the
 * client progress and run the callbacks. Quitting fixes one deadline, and both the quit handler
 * and later posts wait against it. The advertising id comes from the stored data, which Start
 * refreshes from the platform.
 */
#include "services/analytics/RequestManager.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "services/analytics/ABTestingManager.h"
#include "services/analytics/HttpClient.h"
#include "services/hub/BVManager.h"
#include "services/stores/BVConfig.h"
#include "services/stores/BVDataManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Brevane::GameUtils {
namespace {

constexpr const char* HIDDEN = "<hidden>";

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // An empty text is found at any position, so the loop below would not end. An identifier that
    // is not known yet arrives here as empty.
    if (what.empty()) {
        return;
    }
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

// The address with its user information (a name, a password) replaced.
std::string MaskUserInfo(std::string uri)
{
    const std::size_t scheme = uri.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    // User information can stand only before the first of these characters; an "@" in the path or
    // query is left alone.
    const std::size_t end = std::min(uri.find_first_of("/?#", start), uri.size());
    // Takes the last "@" before that end, so a password containing an "@" is hidden completely.
    // The test for 0 keeps end - 1 from wrapping around.
    const std::size_t at = uri.rfind('@', end == 0 ? 0 : end - 1);
    if (at != std::string::npos && at >= start && at < end) {
        // The "@" itself stays: u:p@host/x is logged as HIDDEN followed by @host/x.
        uri.replace(start, at - start, HIDDEN);
    }
    return uri;
}

} // namespace

RequestManager::RequestManager() : _http(std::make_unique<HttpClient>()) {}

// Defined here, where HttpClient is a complete type, as unique_ptr needs that to delete it.
RequestManager::~RequestManager() = default;

std::string RequestManager::GetUrlEmptyStatic(const std::string& path, bool prod)
{
    const BVManager* hub = BVManager::instance.get();
    const BVConfig& config = hub != nullptr ? hub->config() : BVConfig::Defaults();
    // The development address needs DEV_MODE on and `prod` false; any other combination uses the
    // production one.
    const std::string& base = config.DEV_MODE && !prod ? config.URL_DEV : config.URL_PROD;
    // No separator is put between base and version: version 2 and path "a/b" give the base
    // followed directly by "2/a/b".
    return base + std::to_string(config.VERSION) + "/" + path;
}

std::string RequestManager::GetUrlEmpty(const std::string& path) const { return GetUrlEmptyStatic(path, false); }

void RequestManager::SendPost(const std::string& uri, const std::string& data, Completion completion)
{
    // A line break would forge log lines: such an address is neither logged nor sent (the HTTP
    // client refuses it). Any other is logged without its user information.
    const bool lineBreak = uri.find_first_of("\r\n") != std::string::npos;
    const std::string shown = lineBreak ? std::string("<refused address>") : MaskUserInfo(uri);
    HttpClient::Done done;
    // Without a completion `done` stays empty, and the client then skips it. With one, the
    // completion gets the response body on success and nullopt on failure, after a warning that
    // shows the masked address.
    if (completion) {
        done = [shown, completion = std::move(completion)](const HttpClient::Result& result) {
            if (result.ok) {
                completion(result.body);
                return;
            }
            engine::Debug::LogWarning("[REQUEST][POST][ERROR] " + shown + " " + result.error);
            completion(std::nullopt);
        };
    }
    // An address with a line break is passed on as well, so that its completion is answered
    // through the client like other failures.
    _http->Post(uri, data, {.connectTimeoutMs = connectTimeoutMs, .totalTimeoutMs = totalTimeoutMs}, std::move(done));
    if (lineBreak) {
        engine::Debug::LogWarning("[REQUEST][POST][ERROR] refused an address holding a line break");
        return;
    }
    engine::Debug::Log("[REQUEST][POST] " + shown + " = " + MaskIdentifiers(data));
    // Once quitting has begun, a new post is waited for at once, within what is left of the shared
    // deadline.
    if (_quitDeadline) {
        WaitAtQuit();
    }
}

std::size_t RequestManager::pendingCount() const { return _http->pendingCount(); }

std::string RequestManager::MaskIdentifiers(std::string text) const
{
    // By field, for a document made before the stored identifier changed, and by value for
    // anything else.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    // Text that is not JSON parses to a discarded value instead of throwing, fails this test and
    // goes straight to the replacement by value.
    if (document.is_object()) {
        bool masked = false;
        for (const char* field : {"device_key", "device_advertising_id"}) {
            auto it = document.find(field);
            // An empty identifier stays visible as empty, so the log shows that none was known.
            if (it != document.end() && it->is_string() && !it->get<std::string>().empty()) {
                *it = HIDDEN;
                masked = true;
            }
        }
        // The text is rebuilt only after a field was masked; otherwise the log keeps the data's
        // own formatting.
        if (masked) {
            text = document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        }
    }
    ReplaceAll(text, GetDeviceKey(), HIDDEN);
    ReplaceAll(text, GetAdvertisingId(), HIDDEN);
    return text;
}

std::string RequestManager::GetDeviceKey() const { return engine::Engine::Current().platform().DeviceId(); }

std::string RequestManager::GetAdvertisingId() const
{
    const BVManager* hub = bvManager();
    const BVDataManager* data = hub != nullptr ? hub->dataManager() : nullptr;
    return data != nullptr ? data->GetAdvertisingId() : std::string();
}

std::string RequestManager::GetGameKey() const { return config().gameBvId; }

std::string RequestManager::GetGameAbTesting() const
{
    const BVManager* hub = bvManager();
    ABTestingManager* ab = hub != nullptr ? hub->abTestingManager() : nullptr;
    // Asking for the sample draws and stores it if that has not happened yet, so building the
    // first report can fix the player's sample.
    return ab != nullptr ? ab->GetPlayerSample(false) : std::string();
}

DevicePlatform RequestManager::GetDevicePlatform() const
{
#if defined(__ANDROID__)
    return DevicePlatform::Android;
#else
    // Desktop builds are none of the backend's platforms.
    return DevicePlatform::None;
#endif
}

void RequestManager::Start()
{
    const std::string id = engine::Engine::Current().platform().AdvertisingId();
    const BVManager* hub = bvManager();
    const BVDataManager* data = hub != nullptr ? hub->dataManager() : nullptr;
    // An empty answer from the platform does not overwrite an identifier stored earlier.
    if (!id.empty() && data != nullptr) {
        data->SetAdvertisingId(id);
    }
}

// Completions of finished posts run inside this call, on its thread.
void RequestManager::Update() { _http->Poll(); }

void RequestManager::OnApplicationQuit()
{
    BaseManager::OnApplicationQuit();
    // The deadline is set once, so a repeated quit call or a late post does not extend the total
    // wait.
    if (!_quitDeadline) {
        _quitDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(QUIT_WAIT_MS);
    }
    WaitAtQuit();
}

// Needs the deadline to be set, which both callers make sure of. Even when it has passed, Drain
// still polls once and reports what has finished.
void RequestManager::WaitAtQuit() { _http->Drain(*_quitDeadline); }

} // namespace Brevane::GameUtils
