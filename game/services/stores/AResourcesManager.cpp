/*
 * Carries out the deferred release of unused assets and words the log lines of the typed loaders.
 * A request only raises a flag, which the next update lowers before releasing.
 */
#include "services/stores/AResourcesManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Brevane {

void AResourcesManager::Update()
{
    if (!_needUnload) {
        return;
    }
    _needUnload = false;
    const std::size_t freed = engine::Resources::UnloadUnusedAssets();
    engine::Debug::Log("[Resources] unused assets released: " + std::to_string(freed));
}

std::string AResourcesManager::ShortTypeName(const std::type_info& type)
{
    int status = 0;
    // `__cxa_demangle` returns a `malloc` buffer, hence `std::free` as the deleter. If it fails,
    // the raw type name is used.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments may hold "::" of their own: only the part before them counts.
    const std::size_t end = name.find('<');
    // "engine::AudioClip" has its last "::" at 6, so 8 characters go and "AudioClip" remains.
    // Without a '<', `end` is `npos` and the whole name is searched.
    const std::size_t colons = name.rfind("::", end);
    if (colons != std::string::npos) {
        name.erase(0, colons + 2);
    }
    return name;
}

void AResourcesManager::LogLoaded(const std::string& path, std::size_t count, const std::type_info& type)
{
    engine::Debug::Log("[" + path + "] : " + std::to_string(count) + " " + ShortTypeName(type) + " load !");
}

} // namespace Brevane
