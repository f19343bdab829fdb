#pragma once

#include "engine/prefs/PrefsStore.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace platform {

/// The preference store of the browser build, kept in the browser's IndexedDB.
///
/// The page reads every entry before the game starts (`ringburstSave` in boot.js), since the
/// browser's storage answers only asynchronously; reads are then served from memory. Each
/// `Commit` hands the changes since the last one to the page, which writes them in a single
/// transaction, so a closed tab or a killed browser loses at most the frame in flight. Keys and
/// values are the desktop save's. When the storage is refused or full, the page logs it once and
/// play goes on from memory.
class WebPrefsStore final : public engine::PrefsStore {
public:
    /// The store over what the page read from the browser's storage.
    static std::unique_ptr<WebPrefsStore> Open();

    [[nodiscard]] const engine::PrefsValue* Get(const std::string& key) const override;
    void Set(const std::string& key, engine::PrefsValue value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    void Commit() override;
    [[nodiscard]] const std::map<std::string, engine::PrefsValue>& entries() const override { return _entries; }
    /// Whether changes still reach the browser's storage.
    [[nodiscard]] bool writing() const { return _writing; }

    /// The entries of a stored list as the page keeps them ([{"k": key, "t": "i"|"f"|"s", "v":
    /// value}, ...]); malformed entries are left out and logged.
    [[nodiscard]] static std::map<std::string, engine::PrefsValue> Decode(const std::string& json);

private:
    WebPrefsStore(std::map<std::string, engine::PrefsValue> entries, bool writing);

    std::map<std::string, engine::PrefsValue> _entries;
    /// Keys set or deleted since the last commit.
    std::set<std::string> _changed;
    bool _cleared = false;
    bool _writing;
};

} // namespace platform
