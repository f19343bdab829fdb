/*
 * Passes typed reads and writes straight to the engine's preference store under a derived key.
 * Every keyed call goes through `GetKey`, so prefix and version must match between writing and
 * reading. Flags take the integer path.
 */
#include "services/stores/ADataManager.h"

#include "engine/PlayerPrefs.h"

namespace Brevane {

using engine::PlayerPrefs;

ADataManager::ADataManager(std::string prefix, int version) : _prefix(std::move(prefix)), _version(version) {}

// Raising the version from 1 to 2 turns "LANGUAGE1" into "LANGUAGE2": the old entry stays stored
// but is no longer read, so callers get their defaults again.
std::string ADataManager::GetKey(const std::string& key) const { return _prefix + key + std::to_string(_version); }

bool ADataManager::HasKey(const std::string& key) const { return PlayerPrefs::HasKey(GetKey(key)); }

int ADataManager::GetInt(const std::string& key, int defaultValue) const
{
    return PlayerPrefs::GetInt(GetKey(key), defaultValue);
}

// The setters can be const because they change the preference store, not this object.
void ADataManager::SetInt(const std::string& key, int value) const { PlayerPrefs::SetInt(GetKey(key), value); }

float ADataManager::GetFloat(const std::string& key, float defaultValue) const
{
    return PlayerPrefs::GetFloat(GetKey(key), defaultValue);
}

void ADataManager::SetFloat(const std::string& key, float value) const { PlayerPrefs::SetFloat(GetKey(key), value); }

std::string ADataManager::GetString(const std::string& key, const std::string& defaultValue) const
{
    return PlayerPrefs::GetString(GetKey(key), defaultValue);
}

void ADataManager::SetString(const std::string& key, const std::string& value) const
{
    PlayerPrefs::SetString(GetKey(key), value);
}

bool ADataManager::GetBool(const std::string& key, bool defaultValue) const
{
    // The default travels as 1 or 0 so that an absent entry passes the same test as a stored one.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void ADataManager::SetBool(const std::string& key, bool value) const { SetInt(key, value ? 1 : 0); }

void ADataManager::DeleteAll(bool forceDeletion)
{
    if (forceDeletion) {
        PlayerPrefs::DeleteAll();
    }
}

// The setters do not call this themselves; a caller that needs a value on disk at once must.
void ADataManager::ForceSave() { PlayerPrefs::Save(); }

} // namespace Brevane
