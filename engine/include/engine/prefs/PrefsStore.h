#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

/// A stored preference value: an int, a float or a text.
using PrefsValue = std::variant<int, float, std::string>;

/// A backing store of preferences. Every implementation keeps all entries in memory and serves
/// reads from there; `Commit` makes the writes since the last commit durable.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    [[nodiscard]] virtual const PrefsValue* Get(const std::string& key) const = 0;
    virtual void Set(const std::string& key, PrefsValue value) = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    /// Writes pending changes so that they survive the process being killed; a no-op when nothing
    /// changed.
    virtual void Commit() = 0;
    /// Commits, then also makes every committed write survive a power loss, which costs more than a
    /// commit; for app pause and quit, when the device may be switched off.
    virtual void Save() { Commit(); }
    /// Whether changes are held in memory that the last commit could not make durable (a full
    /// disk, a read-only folder).
    [[nodiscard]] virtual bool hasUnsavedChanges() const { return false; }
    /// Every entry, ordered by key.
    [[nodiscard]] virtual const std::map<std::string, PrefsValue>& entries() const = 0;
};

} // namespace engine
