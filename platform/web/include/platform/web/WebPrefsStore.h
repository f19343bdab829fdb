#pragma once

#include "engine/prefs/PrefsStore.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

/// The preference store of the browser build, kept in the browser's IndexedDB.
///
/// The page reads every entry before the game starts (`ringburstSave` in boot.js), since the
/// browser's storage answers only asynchronously; reads are then served from memory. Each
/// `Commit` hands the changes since the last one to the page, which writes them in a single
/// transaction, so a closed tab or a killed browser loses at most the frames in flight. Keys and
/// values are the desktop save's. A write the browser refuses (its storage full) is kept and
/// tried again, every `RETRY_MS` while the storage refuses; the page tells the player once. A
/// stored save that cannot be read is never written over: play goes on from memory.
class WebPrefsStore final : public engine::PrefsStore {
public:
    /// Wait between two tries of a write the storage refused, in milliseconds.
    static constexpr double RETRY_MS = 2000;

    /// The store over what the page read from the browser's storage.
    static std::unique_ptr<WebPrefsStore> Open();

    [[nodiscard]] const engine::PrefsValue* Get(const std::string& key) const override;
    void Set(const std::string& key, engine::PrefsValue value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    void Commit() override;
    /// Whether changes are held that the storage refused or has not been handed yet; a write the
    /// browser is still running counts as saved until it answers.
    [[nodiscard]] bool hasUnsavedChanges() const override { return !_changed.empty() || _cleared; }
    [[nodiscard]] const std::map<std::string, engine::PrefsValue>& entries() const override { return _entries; }
    /// Whether changes reach the browser's storage at all (it was opened and its save was read).
    [[nodiscard]] bool writing() const { return _writing; }

    /// The entries of a stored list as the page keeps them ([{"k": key, "t": "i"|"f"|"s", "v":
    /// value}, ...]); malformed entries are left out and logged. None when `json` is not a list.
    [[nodiscard]] static std::optional<std::map<std::string, engine::PrefsValue>> Decode(const std::string& json);

private:
    /// A write handed to the page and not answered yet.
    struct Write {
        int id;
        std::set<std::string> keys;
        bool cleared;
    };

    WebPrefsStore(std::map<std::string, engine::PrefsValue> entries, bool writing);
    /// Takes the page's answers: a refused write's changes are pending again.
    void CollectAnswers();

    std::map<std::string, engine::PrefsValue> _entries;
    /// Keys set or deleted and not yet handed to the page.
    std::set<std::string> _changed;
    bool _cleared = false;
    std::vector<Write> _inFlight;
    bool _writing;
    /// While the storage refuses writes: when the next try may start (emscripten_get_now).
    std::optional<double> _retryAt;
};

} // namespace platform
