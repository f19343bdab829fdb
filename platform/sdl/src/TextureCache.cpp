/*
 * Keeps one SDL texture per engine texture, keyed by the engine texture's address. Get returns the
 * copy, calling Upload when it is new or its revision has changed, and remembers the last answer
 * for runs of the same texture. The entries hold weak references, so the cache keeps no engine
 * texture alive, and ReleaseUnused frees the copies whose source is gone.
 */
#include "TextureCache.h"

#include "engine/Debug.h"

#include <cstring>

namespace platform {

static_assert(sizeof(engine::Color32) == 4, "engine pixels upload as RGBA32");

TextureCache::~TextureCache()
{
    for (auto& [source, entry] : _entries) {
        SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<engine::Texture2D>& texture)
{
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        return nullptr;
    }
    if (texture.get() == _lastSource && texture->revision() == _lastRevision && _last != nullptr) {
        return _last;
    }
    // Inserts an empty entry for an unknown address; its source locks to null, so it counts as
    // stale and takes the same path as a reused address.
    Entry& entry = _entries[texture.get()];
    // An entry left by a destroyed texture at the same address is not this texture's.
    const bool stale = entry.source.lock() != texture;
    if (stale || entry.texture == nullptr || entry.revision != texture->revision()) {
        if (stale) {
            SDL_DestroyTexture(entry.texture);
            entry = Entry{texture};
        }
        // On failure the entry keeps a null texture, so the next call tries again.
        if (!Upload(*texture, entry)) {
            return nullptr;
        }
    }
    _lastSource = texture.get();
    _lastRevision = entry.revision;
    _last = entry.texture;
    return entry.texture;
}

bool TextureCache::Upload(const engine::Texture2D& source, Entry& entry)
{
    const int w = source.width();
    const int h = source.height();
    if (entry.texture == nullptr) {
        entry.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (entry.texture == nullptr) {
            if (!_failureLogged) {
                engine::Debug::LogError(std::string("[SDL] cannot create a texture: ") + SDL_GetError());
                _failureLogged = true;
            }
            return false;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    // Engine textures keep row 0 at the bottom, SDL's at the top.
    std::vector<engine::Color32> flipped(source.pixels().size());
    // With h = 4 and w = 10, row 0 goes to row 3, which starts at pixel 30.
    for (int y = 0; y < h; ++y) {
        std::memcpy(&flipped[static_cast<std::size_t>((h - 1 - y) * w)],
                    &source.pixels()[static_cast<std::size_t>(y * w)],
                    sizeof(engine::Color32) * static_cast<std::size_t>(w));
    }
    SDL_UpdateTexture(entry.texture, nullptr, flipped.data(), w * static_cast<int>(sizeof(engine::Color32)));
    // Recorded so that Get skips the upload until the revision changes again.
    entry.revision = source.revision();
    ++_stats.textureUploads;
    return true;
}

void TextureCache::ReleaseUnused()
{
    // Cleared first, since the remembered copy may be among those destroyed below, and a new
    // texture could later take the same address with the same revision.
    _lastSource = nullptr;
    _last = nullptr;
    std::erase_if(_entries, [](auto& item) {
        if (item.second.source.expired()) {
            SDL_DestroyTexture(item.second.texture);
            return true;
        }
        return false;
    });
}

} // namespace platform
