/*
 * Folds what a frame is drawn from into one 64-bit number, so that a change between two calls can
 * be noticed without drawing. One Hasher takes in the main camera, then the renderers in draw
 * order, then the UI items, and each word is mixed into the result of those before it, so order
 * counts as well as content. Object addresses are part of it, which makes digests comparable only
 * within one run of the process.
 */
#include "engine/render/FrameDigest.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <cstring>
#include <string_view>

namespace engine {
namespace {

// FNV-1a over 64-bit words: fast, and any change of a word changes the digest.
class Hasher {
public:
    // Both steps can be undone modulo 2^64, as the multiplier is odd, so two runs that differ in a
    // single word never meet again. Several changed words could in principle cancel out.
    void Add(std::uint64_t word) { _value = (_value ^ word) * 0x100000001b3ULL; }
    void Add(float value)
    {
        std::uint32_t bits = 0;
        // Hashes the exact bits: 0 and -0 count as different, and an unchanged NaN as the same.
        std::memcpy(&bits, &value, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    // Passing through 32 bits avoids sign extension: -1 is added as 0xFFFFFFFF.
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
    void Add(bool value) { Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
    void Add(const void* pointer) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer))); }
    void Add(Vector2 v)
    {
        Add(v.x);
        Add(v.y);
    }
    void Add(const Vector3& v)
    {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const Color& c)
    {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(const Rect& r)
    {
        Add(r.x);
        Add(r.y);
        Add(r.width);
        Add(r.height);
    }
    void Add(std::string_view text)
    {
        // The length marks where a text ends, so "ab" then "c" differs from "a" then "bc".
        Add(static_cast<std::uint64_t>(text.size()));
        for (const char c : text) {
            Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
        }
    }
    // A sprite's picture: its texture's pixels (by their revision) and the part of it shown.
    void Add(const Sprite* sprite)
    {
        // The cast selects the plain pointer overload; without it this method would call itself
        // forever.
        Add(static_cast<const void*>(sprite));
        if (sprite != nullptr) {
            Add(static_cast<const void*>(sprite->texture.get()));
            Add(static_cast<std::uint64_t>(sprite->texture ? sprite->texture->revision() : 0));
            Add(sprite->rect);
            Add(sprite->pivot);
            Add(sprite->pixelsPerUnit);
        }
    }
    void Add(const Transform& t)
    {
        Add(t.position());
        Add(t.rotation());
        Add(t.lossyScale());
    }

    [[nodiscard]] std::uint64_t value() const { return _value; }

private:
    // The start must not be zero: from zero, leading zero words would leave the value at zero and
    // go unnoticed.
    std::uint64_t _value = 0xcbf29ce484222325ULL;
};

// The address goes in first, so a renderer of a type not handled below still counts by its
// presence and place, though not by its content.
void AddRenderer(Hasher& h, const Renderer& renderer)
{
    h.Add(static_cast<const void*>(&renderer));
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer)) {
        h.Add(sprite->sprite.get());
        h.Add(sprite->color);
        h.Add(sprite->size());
        h.Add(sprite->transform());
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(&renderer)) {
        for (const Vector3& p : line->WorldPositions()) {
            h.Add(p);
        }
        h.Add(line->loop);
        h.Add(line->startWidth);
        h.Add(line->endWidth);
        h.Add(line->startColor);
        h.Add(line->endColor);
    } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(&renderer)) {
        // A trail fades with its points' age, so the time counts while it has points.
        const float now = Time::time();
        for (const TrailRenderer::Point& p : trail->points()) {
            h.Add(p.position);
            // The age is added, not the time of birth: a point made at 4.5 adds 0.5 when now is
            // 5.0. While time stands still the digest can stay the same.
            h.Add(now - p.time);
        }
        h.Add(trail->time);
        h.Add(trail->startWidth);
        h.Add(trail->endWidth);
        h.Add(trail->startColor);
        h.Add(trail->endColor);
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&renderer)) {
        h.Add(particles->settings.sprite.get());
        for (const ParticleSystem::Particle& p : particles->particles()) {
            h.Add(p.position);
            h.Add(p.size);
            h.Add(p.color);
        }
    }
}

void AddGraphic(Hasher& h, const UISystem::DrawItem& item)
{
    h.Add(static_cast<const void*>(item.graphic));
    h.Add(item.rect);
    h.Add(item.clipped);
    // The clip rectangle counts only when it applies, so a leftover value in an unclipped item
    // does not alter the digest.
    if (item.clipped) {
        h.Add(item.clip);
    }
    h.Add(item.graphic->drawColor());
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
        h.Add(image->sprite.get());
        // Only whether the image is of the Filled type is recorded; a switch between two other
        // types leaves this word unchanged.
        h.Add(image->type == Image::Type::Filled);
        h.Add(image->fillAmount());
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
        h.Add(std::string_view(text->text));
        h.Add(text->fontSize);
        h.Add(static_cast<int>(text->alignment));
        h.Add(text->bold);
        h.Add(text->transform().lossyScale().y);
    }
}

} // namespace

std::uint64_t FrameDigest::Of(const Scene& scene, UISystem* ui)
{
    Hasher h;
    // Without a main camera nothing is added, and the scene and UI are still hashed.
    if (const Camera* camera = Camera::FindMain(scene)) {
        h.Add(static_cast<const void*>(camera));
        h.Add(camera->transform());
        h.Add(camera->fieldOfView);
        h.Add(camera->backgroundColor);
    }
    // Kept between calls, as a front end keeps its own, so that a digest allocates nothing once
    // the scene has reached its size.
    static thread_local DrawList drawList;
    // Collect yields enabled renderers on active objects, so hiding one changes the digest. A
    // sortingOrder is not hashed itself and shows only when it changes the sequence. The items
    // live in drawList and last until its next Collect.
    for (const DrawList::Item& item : drawList.Collect(scene)) {
        AddRenderer(h, *item.renderer);
    }
    if (ui != nullptr) {
        // Shared by all texts, so it is added once here and not per item.
        h.Add(Text::sizeScale);
        for (const UISystem::DrawItem& item : ui->DrawList()) {
            AddGraphic(h, item);
        }
    }
    return h.value();
}

} // namespace engine
