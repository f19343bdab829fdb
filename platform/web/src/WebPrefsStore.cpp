/*
 * Keeps preferences in a map in memory and passes changes to the page as JSON. Opening decodes
 * what the page has already read; after that, reads touch only the map, while writes also note the
 * changed key. A commit looks up each noted key's current state and sends one combined message,
 * after which the notes are cleared.
 */
#include "platform/web/WebPrefsStore.h"

#include "engine/Debug.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

// The page's side of the store (boot.js): `ringburstSave.entries` is what it read at start,
// `ringburstSave.write` queues one transaction and answers whether the storage still takes writes.
// clang-format off
EM_JS(char*, ringburst_save_entries, (), {
    const save = Module.ringburstSave;
    return stringToNewUTF8(JSON.stringify(save && save.entries ? save.entries : []));
});
EM_JS(int, ringburst_save_writable, (), {
    const save = Module.ringburstSave;
    return save && save.writable() ? 1 : 0;
});
EM_JS(int, ringburst_save_write, (const char* changes), {
    const save = Module.ringburstSave;
    return save && save.write(JSON.parse(UTF8ToString(changes))) ? 1 : 0;
});
// clang-format on

namespace platform {
namespace {

// The type letter travels with the value because JavaScript has a single number type and would
// lose the difference between int and float.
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
    std::map<std::string, engine::PrefsValue> entries = Decode(json);
    std::free(json);
    // When the storage is refused, the page has said so, with the browser's reason.
    const bool writing = ringburst_save_writable() != 0;
    // The constructor is private, so `std::make_unique` could not reach it.
    return std::unique_ptr<WebPrefsStore>(new WebPrefsStore(std::move(entries), writing));
}

std::map<std::string, engine::PrefsValue> WebPrefsStore::Decode(const std::string& json)
{
    std::map<std::string, engine::PrefsValue> entries;
    // With exceptions turned off, bad JSON yields a discarded value. That is not an array, so the
    // check below covers both broken text and a wrong top-level type.
    const nlohmann::json list = nlohmann::json::parse(json, nullptr, false);
    if (!list.is_array()) {
        engine::Debug::LogError("[Prefs] the stored save is not a list; starting from an empty one");
        return entries;
    }
    int skipped = 0;
    for (const nlohmann::json& entry : list) {
        const auto key = entry.find("k");
        const auto type = entry.find("t");
        const auto value = entry.find("v");
        // On an entry that is not an object, `find` returns `end()`, so the lookups above are
        // harmless and the entry is counted as skipped.
        if (!entry.is_object() || key == entry.end() || type == entry.end() || value == entry.end() ||
            !key->is_string() || !type->is_string()) {
            ++skipped;
        } else if (*type == "i" && value->is_number_integer()) {
            entries[*key] = value->get<int>();
        } else if (*type == "f" && value->is_number()) {
            // Any number is accepted here: a float 2.0 that has been through JavaScript comes back
            // as plain 2, which parses as an integer.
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

// The pointer leads into the map: it stays valid until that key is deleted or everything is
// cleared, and a later `Set` of the key changes the value it points to.
const engine::PrefsValue* WebPrefsStore::Get(const std::string& key) const
{
    const auto found = _entries.find(key);
    return found != _entries.end() ? &found->second : nullptr;
}

void WebPrefsStore::Set(const std::string& key, engine::PrefsValue value)
{
    const auto found = _entries.find(key);
    // Equality includes the type held, so replacing int 1 with float 1.0 still counts as a change.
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
    // Clearing everything supersedes earlier pending changes, while later ones are noted afresh:
    // set A, delete all, set B commits as a clear plus a put of B.
    _changed.clear();
    _cleared = true;
}

void WebPrefsStore::Commit()
{
    if (_changed.empty() && !_cleared) {
        return;
    }
    if (_writing) {
        nlohmann::json changes = {
            {"clear", _cleared}, {"put", nlohmann::json::array()}, {"delete", nlohmann::json::array()}};
        // Only the final state counts: a key set three times gives one put, and a key set and then
        // deleted gives one delete.
        for (const std::string& key : _changed) {
            const auto found = _entries.find(key);
            if (found != _entries.end()) {
                changes["put"].push_back(Encode(key, found->second));
            } else {
                changes["delete"].push_back(key);
            }
        }
        // The page logged the cause once; play goes on from memory.
        _writing = ringburst_save_write(changes.dump().c_str()) != 0;
    }
    // Also done when nothing is written any more, so the set does not grow for the rest of the
    // session. Once `_writing` is false, no later commit turns it back on.
    _changed.clear();
    _cleared = false;
}

} // namespace platform
