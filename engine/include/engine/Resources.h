#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

/// The resource store: assets registered under a path ("Prefabs/Ball", "Sprites/Shop/balls-nb").
/// A path may hold one asset of each type. Missing paths load as empty.
class Resources {
public:
    template <class T>
    static void Register(const std::string& path, std::shared_ptr<T> asset)
    {
        RegisterRaw(path, std::type_index(typeid(T)), std::move(asset));
    }
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> Load(const std::string& path)
    {
        return std::static_pointer_cast<T>(LoadRaw(path, std::type_index(typeid(T))));
    }
    /// Every asset of type T directly under `folder` ("Sounds/Effects"), in registration order,
    /// with its name (the last path segment).
    template <class T>
    [[nodiscard]] static std::vector<std::pair<std::string, std::shared_ptr<T>>> LoadAll(const std::string& folder)
    {
        std::vector<std::pair<std::string, std::shared_ptr<T>>> out;
        for (auto& [name, asset] : LoadAllRaw(folder, std::type_index(typeid(T)))) {
            out.emplace_back(name, std::static_pointer_cast<T>(asset));
        }
        return out;
    }
    /// Frees the memory of registered assets that nothing outside the store holds and that can be
    /// made again: the samples of audio clips built with a loader. Returns how many were freed.
    static std::size_t UnloadUnusedAssets();
    static void Unregister(const std::string& path);
    static void Clear();
    /// Number of registered assets.
    [[nodiscard]] static std::size_t Count();
    /// The last segment of a path.
    [[nodiscard]] static std::string NameOf(std::string_view path);

private:
    static void RegisterRaw(const std::string& path, std::type_index type, std::shared_ptr<void> asset);
    static std::shared_ptr<void> LoadRaw(const std::string& path, std::type_index type);
    static std::vector<std::pair<std::string, std::shared_ptr<void>>> LoadAllRaw(const std::string& folder,
                                                                                 std::type_index type);
};

/// A text asset (JSON tables, configuration).
struct TextAsset {
    std::string name;
    std::string text;
};

} // namespace engine
