#pragma once

#include "services/hub/BVBehaviour.h"

#include <string>

namespace Brevane {

/// A key-value store over the engine's preference store. Each key is stored as the prefix, the
/// key and the decimal version ("" + "LANGUAGE" + "1" = "LANGUAGE1"). Nothing is cached.
class ADataManager : public BVBehaviour {
public:
    explicit ADataManager(std::string prefix = "", int version = 1);

    /// The stored key of `key`.
    [[nodiscard]] std::string GetKey(const std::string& key) const;
    [[nodiscard]] bool HasKey(const std::string& key) const;

    [[nodiscard]] int GetInt(const std::string& key, int defaultValue) const;
    void SetInt(const std::string& key, int value) const;
    [[nodiscard]] float GetFloat(const std::string& key, float defaultValue) const;
    void SetFloat(const std::string& key, float value) const;
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& defaultValue) const;
    void SetString(const std::string& key, const std::string& value) const;
    /// A flag is an int: on exactly when the stored value is 1; an absent entry reads `defaultValue`.
    [[nodiscard]] bool GetBool(const std::string& key, bool defaultValue) const;
    void SetBool(const std::string& key, bool value) const;

    /// Empties the whole preference store, every other store's entries included, when
    /// `forceDeletion` is true; does nothing otherwise.
    static void DeleteAll(bool forceDeletion);
    /// Makes the preference store's pending writes durable now.
    static void ForceSave();

private:
    std::string _prefix;
    int _version;
};

} // namespace Brevane
