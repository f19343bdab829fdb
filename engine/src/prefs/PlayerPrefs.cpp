/*
 * Forwards each static preference call to one current store, which Use can replace at run time.
 * Reads go through Typed, which checks the stored type, and writes go straight to the store.
 * Changes gather there until CommitFrame or Save passes them on.
 */
#include "engine/PlayerPrefs.h"

#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {
namespace {

// Built on first use, so calls made before Use work on an empty memory store.
std::unique_ptr<PrefsStore>& Current()
{
    static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    return store;
}

template <class T>
const T* Typed(const std::string& key)
{
    const PrefsValue* v = Current()->Get(key);
    // A key holding another type counts as absent: after SetInt, GetFloat returns its default.
    return v ? std::get_if<T>(v) : nullptr;
}

} // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    const int* v = Typed<int>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Current()->Set(key, value); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    const float* v = Typed<float>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) { Current()->Set(key, value); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    const std::string* v = Typed<std::string>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Current()->Set(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) { return Current()->Get(key) != nullptr; }

void PlayerPrefs::DeleteKey(const std::string& key) { Current()->Delete(key); }

void PlayerPrefs::DeleteAll() { Current()->DeleteAll(); }

void PlayerPrefs::Save() { Current()->Save(); }

void PlayerPrefs::CommitFrame() { Current()->Commit(); }

bool PlayerPrefs::HasUnsavedChanges() { return Current()->hasUnsavedChanges(); }

void PlayerPrefs::Use(std::unique_ptr<PrefsStore> store)
{
    // The old store gets its last commit before it is destroyed; its entries are not carried over.
    if (Current()) {
        Current()->Commit();
    }
    Current() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}

PrefsStore& PlayerPrefs::store() { return *Current(); }

} // namespace engine
