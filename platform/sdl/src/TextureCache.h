#pragma once

#include "engine/Texture2D.h"
#include "platform/sdl/DrawStats.h"

#include <SDL.h>

#include <memory>
#include <unordered_map>

namespace platform {

/// The renderer's copies of engine textures: each is uploaded when first drawn and again only
/// when its `revision()` changed. Copies of textures that no longer exist are released by
/// `ReleaseUnused`.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, DrawStats& stats) : _renderer(renderer), _stats(stats) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The renderer's copy of `texture`, up to date; null when it cannot be made (logged once).
    SDL_Texture* Get(const std::shared_ptr<engine::Texture2D>& texture);
    /// Frees the copies of textures that were destroyed; called between frames.
    void ReleaseUnused();

private:
    struct Entry {
        std::weak_ptr<engine::Texture2D> source;
        SDL_Texture* texture = nullptr;
        unsigned revision = 0;
    };

    bool Upload(const engine::Texture2D& source, Entry& entry);

    SDL_Renderer* _renderer;
    DrawStats& _stats;
    std::unordered_map<const engine::Texture2D*, Entry> _entries;
    /// The last texture asked for and its copy: thousands of sprites in a row share one. Kept
    /// within a frame only, when no texture can be destroyed and another made at its address.
    const engine::Texture2D* _lastSource = nullptr;
    unsigned _lastRevision = 0;
    SDL_Texture* _last = nullptr;
    bool _failureLogged = false;
};

} // namespace platform
