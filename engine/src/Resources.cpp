/*
 * Keeps assets in one list, in the order they were registered, and finds them by linear search.
 * Path and type together form the key, so one path may hold assets of several types.
 */
#include "engine/Resources.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

struct Entry {
    std::string path;
    std::type_index type;
    std::shared_ptr<void> asset;
};

std::vector<Entry>& Store()
{
    static std::vector<Entry> entries;
    return entries;
}

std::string_view FolderOf(std::string_view path)
{
    // Gives "a/b" for "a/b/c". The result is a view into the argument and lives no longer than it.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

} // namespace

void Resources::RegisterRaw(const std::string& path, std::type_index type, std::shared_ptr<void> asset)
{
    auto& store = Store();
    for (Entry& e : store) {
        if (e.path == path && e.type == type) {
            // Replaces the asset in place, so the entry keeps its position; those who hold the old
            // one keep it alive.
            e.asset = std::move(asset);
            return;
        }
    }
    store.push_back({path, type, std::move(asset)});
}

std::shared_ptr<void> Resources::LoadRaw(const std::string& path, std::type_index type)
{
    for (const Entry& e : Store()) {
        if (e.type == type && e.path == path) {
            return e.asset;
        }
    }
    return nullptr;
}

std::vector<std::pair<std::string, std::shared_ptr<void>>> Resources::LoadAllRaw(const std::string& folder,
                                                                                 std::type_index type)
{
    std::vector<std::pair<std::string, std::shared_ptr<void>>> out;
    for (const Entry& e : Store()) {
        // Matches direct children only: folder "a" takes "a/b" but not "a/b/c".
        if (e.type == type && FolderOf(e.path) == folder) {
            out.emplace_back(NameOf(e.path), e.asset);
        }
    }
    return out;
}

// Frees only the sample data of audio clips; their entries stay registered, and the result counts
// the clips that reported an unload.
std::size_t Resources::UnloadUnusedAssets()
{
    std::size_t freed = 0;
    for (const Entry& e : Store()) {
        // A count of one: only the store holds the asset.
        if (e.type == std::type_index(typeid(AudioClip)) && e.asset.use_count() == 1 &&
            static_cast<AudioClip*>(e.asset.get())->UnloadAudioData()) {
            ++freed;
        }
    }
    return freed;
}

void Resources::Unregister(const std::string& path)
{
    // Drops the entries of every type under this path.
    std::erase_if(Store(), [&](const Entry& e) { return e.path == path; });
}

void Resources::Clear() { Store().clear(); }

std::size_t Resources::Count() { return Store().size(); }

std::string Resources::NameOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace engine
