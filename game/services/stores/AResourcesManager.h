#pragma once

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "services/hub/BVBehaviour.h"
#include "services/stores/JsonUtils.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace Brevane {

/// Base of the services layer's resource managers: typed loads by path, numbered series and
/// whole folders into tables, JSON text assets, and a release of unused assets deferred to the
/// next frame.
class AResourcesManager : public BVBehaviour {
public:
    /// The resource of type T at `path`; empty when there is none.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> Load(const std::string& path) const
    {
        return engine::Resources::Load<T>(path);
    }

    /// The numbered series `path` + startIndex, `path` + (startIndex + 1), ... up to the first
    /// missing number (the number follows the path with no separator).
    template <class T>
    [[nodiscard]] std::vector<std::shared_ptr<T>> LoadIterator(const std::string& path, int startIndex) const
    {
        std::vector<std::shared_ptr<T>> series;
        for (int n = startIndex;; ++n) {
            std::shared_ptr<T> item = Load<T>(path + std::to_string(n));
            if (!item) {
                break;
            }
            series.push_back(std::move(item));
        }
        LogLoaded(path, series.size(), typeid(T));
        return series;
    }

    /// Every resource of type T in the folder `path`, by name; a later one of the same name
    /// replaces an earlier one.
    template <class T>
    [[nodiscard]] std::map<std::string, std::shared_ptr<T>> LoadDictionary(const std::string& path) const
    {
        std::map<std::string, std::shared_ptr<T>> table;
        for (auto& [name, asset] : engine::Resources::LoadAll<T>(path)) {
            table[name] = std::move(asset);
        }
        LogLoaded(path, table.size(), typeid(T));
        return table;
    }

    /// The text resource `file` mapped onto T; none, logged, when it is missing or not valid.
    template <class T>
    [[nodiscard]] std::optional<T> LoadJson(const std::string& file) const
    {
        const auto asset = Load<engine::TextAsset>(file);
        if (!asset) {
            engine::Debug::Log("[ JSON: " + file + " not found !");
            return std::nullopt;
        }
        return GameUtils::JsonUtils::TryJsonToObject<T>(asset->text, file);
    }

    /// Asks for a release of unused assets at this manager's next update; several requests
    /// before it make one release.
    void UnloadUnusedAssets() { _needUnload = true; }

    /// A development check: warns when the folder `path` does not hold exactly `nb` resources of
    /// type T. It only logs.
    template <class T>
    void DebugCheckNbResources(const std::string& path, int nb) const
    {
        const std::size_t found = engine::Resources::LoadAll<T>(path).size();
        if (found != static_cast<std::size_t>(nb)) {
            engine::Debug::LogWarning("[" + path + "] : " + std::to_string(found) + " " + ShortTypeName(typeid(T)) +
                                      " found, " + std::to_string(nb) + " expected");
        }
    }

    void Update() override;

    /// The type's name without its namespaces ("AudioClip").
    [[nodiscard]] static std::string ShortTypeName(const std::type_info& type);

private:
    static void LogLoaded(const std::string& path, std::size_t count, const std::type_info& type);

    bool _needUnload = false;
};

} // namespace Brevane
