/*
 * Keeps preferences in a map for this process alone; Get's pointer refers to the stored entry
 * itself.
 */
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

const PrefsValue* MemoryPrefsStore::Get(const std::string& key) const
{
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

void MemoryPrefsStore::Set(const std::string& key, PrefsValue value) { _entries[key] = std::move(value); }

} // namespace engine
