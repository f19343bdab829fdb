#pragma once

#include "engine/prefs/PrefsStore.h"

namespace engine {

/// A preference store that lives in memory only; for tests and for tools that must never touch
/// a player's save.
class MemoryPrefsStore final : public PrefsStore {
public:
    [[nodiscard]] const PrefsValue* Get(const std::string& key) const override;
    void Set(const std::string& key, PrefsValue value) override;
    void Delete(const std::string& key) override { _entries.erase(key); }
    void DeleteAll() override { _entries.clear(); }
    void Commit() override {}
    [[nodiscard]] const std::map<std::string, PrefsValue>& entries() const override { return _entries; }

private:
    std::map<std::string, PrefsValue> _entries;
};

} // namespace engine
