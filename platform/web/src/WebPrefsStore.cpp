/*
 * Keeps a whole copy of the save in memory and passes only the differences to the page. `Open`
 * decodes what the page has read; `Set`, `Delete` and `DeleteAll` alter the map and note what
 * changed; `Commit` sends the noted keys with their current values. Answers are polled, so one is
 * noticed only at a later `Commit`, which first takes back the changes of refused writes and then
 * decides whether to send.
 */
#include "platform/web/WebPrefsStore.h"

#include "engine/Debug.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

// The page's side of the store (boot.js): `ringburstSave.entries` is what it read at start,
// `ringburstSave.write` starts one transaction and names it (0: no storage), `ringburstSave.result`
// says how a named one ended (1 stored, -1 refused, 0 still running).
// clang-format off
EM_JS(char*, ringburst_save_entries, (), {
    const save = Module.ringburstSave;
    return stringToNewUTF8(JSON.stringify(save && save.entries ? save.entries : []));
});
EM_JS(int, ringburst_save_writable, (), {
    const save = Module.ringburstSave;
    return save && save.writable() ? 1 : 0;
});
// With no page object this gives 0, which `Commit` takes as not handed over, so the changes stay
// noted.
EM_JS(int, ringburst_save_write, (const char* changes), {
    const save = Module.ringburstSave;
    return save ? save.write(JSON.parse(UTF8ToString(changes))) : 0;
});
EM_JS(int, ringburst_save_result, (int id), {
    const save = Module.ringburstSave;
    return save ? save.result(id) : -1;
});
// clang-format on

namespace platform {
namespace {

// The tag keeps the type apart from the number: int 2 and float 2 may both reach the page as 2,
// and `Decode` needs "i" or "f" to restore the right one.
nlohmann::json Encode(const std::string& key, const engine::PrefsValue& value)
{
    if (const int* i = std::get_if<int>(&value)) {
        return {{"k", key}, {"t", "i"}, {"v", *i}};
    }
    if (const float* f = std::get_if<float>(&value)) {
        return {{"k", key}, {"t", "f"}, {"v", *f}};
    }
    return {{"k", key}, {"t", "s"}, {"v", std::get<std::string>(value)}};
}

} // namespace

WebPrefsStore::WebPrefsStore(std::map<std::string, engine::PrefsValue> entries, bool writing)
    : _entries(std::move(entries)), _writing(writing)
{}

std::unique_ptr<WebPrefsStore> WebPrefsStore::Open()
{
    char* json = ringburst_save_entries();
    std::optional<std::map<std::string, engine::PrefsValue>> entries = Decode(json);
    // `stringToNewUTF8` allocated the text for the caller, and `Decode` has copied what it needs
    // by now.
    std::free(json);
    // When the storage is refused, the page has said so, with the browser's reason.
    bool writing = ringburst_save_writable() != 0;
    if (!entries && writing) {
        engine::Debug::LogError("[Prefs] the stored save could not be read; it is left as it is and progress is "
                                "kept in memory only");
        writing = false;
    }
    // The constructor is private, so `std::make_unique` could not call it.
    return std::unique_ptr<WebPrefsStore>(
        new WebPrefsStore(entries.value_or(std::map<std::string, engine::PrefsValue>{}), writing));
}

std::optional<std::map<std::string, engine::PrefsValue>> WebPrefsStore::Decode(const std::string& json)
{
    // The last argument turns exceptions off: broken text gives a discarded value, which is no
    // array and so ends in `nullopt`. An empty list is a valid, empty save.
    const nlohmann::json list = nlohmann::json::parse(json, nullptr, false);
    if (!list.is_array()) {
        return std::nullopt;
    }
    std::map<std::string, engine::PrefsValue> entries;
    int skipped = 0;
    for (const nlohmann::json& entry : list) {
        const auto key = entry.find("k");
        const auto type = entry.find("t");
        const auto value = entry.find("v");
        if (!entry.is_object() || key == entry.end() || type == entry.end() || value == entry.end() ||
            !key->is_string() || !type->is_string()) {
            ++skipped;
        } else if (*type == "i" && value->is_number_integer()) {
            entries[*key] = value->get<int>();
        } else if (*type == "f" && value->is_number()) {
            // Accepts whole numbers too, because JavaScript writes 2.0 as 2.
            entries[*key] = value->get<float>();
        } else if (*type == "s" && value->is_string()) {
            entries[*key] = value->get<std::string>();
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        engine::Debug::LogError("[Prefs] " + std::to_string(skipped) + " malformed stored entries were left out");
    }
    return entries;
}

// The pointer leads into the map: it shows later `Set` calls on that key and dangles once the key
// is deleted.
const engine::PrefsValue* WebPrefsStore::Get(const std::string& key) const
{
    const auto found = _entries.find(key);
    return found != _entries.end() ? &found->second : nullptr;
}

void WebPrefsStore::Set(const std::string& key, engine::PrefsValue value)
{
    const auto found = _entries.find(key);
    if (found != _entries.end() && found->second == value) {
        return;
    }
    _entries[key] = std::move(value);
    _changed.insert(key);
}

void WebPrefsStore::Delete(const std::string& key)
{
    if (_entries.erase(key) > 0) {
        _changed.insert(key);
    }
}

void WebPrefsStore::DeleteAll()
{
    _entries.clear();
    // The clear covers every key noted so far; keys set from here on are noted anew and sent along
    // with it.
    _changed.clear();
    _cleared = true;
}

void WebPrefsStore::CollectAnswers()
{
    for (auto it = _inFlight.begin(); it != _inFlight.end();) {
        const int answer = ringburst_save_result(it->id);
        if (answer == 0) {
            ++it;
            continue;
        }
        if (answer > 0) {
            // One stored write ends the waiting, so the next changes go out at once.
            _retryAt.reset();
        } else {
            // Written again with the values of now; a refused clear clears again and rewrites all.
            _changed.insert(it->keys.begin(), it->keys.end());
            if (it->cleared) {
                _cleared = true;
                for (const auto& [key, value] : _entries) {
                    _changed.insert(key);
                }
            }
            _retryAt = emscripten_get_now() + RETRY_MS;
        }
        it = _inFlight.erase(it);
    }
}

void WebPrefsStore::Commit()
{
    if (!_writing) {
        return;
    }
    CollectAnswers();
    if ((_changed.empty() && !_cleared) || (_retryAt && emscripten_get_now() < *_retryAt)) {
        return;
    }
    nlohmann::json changes = {
        {"clear", _cleared}, {"put", nlohmann::json::array()}, {"delete", nlohmann::json::array()}};
    for (const std::string& key : _changed) {
        const auto found = _entries.find(key);
        if (found != _entries.end()) {
            // A key set and then deleted before this point is no longer in the map and goes out as
            // a delete; one set twice goes out once, with its last value.
            changes["put"].push_back(Encode(key, found->second));
        } else {
            changes["delete"].push_back(key);
        }
    }
    const int id = ringburst_save_write(changes.dump().c_str());
    if (id == 0) {
        _retryAt = emscripten_get_now() + RETRY_MS;
        return;
    }
    // A moved-from set has unspecified contents, hence the explicit `clear` that follows.
    _inFlight.push_back(Write{id, std::move(_changed), _cleared});
    _changed.clear();
    _cleared = false;
}

} // namespace platform
