/*
 * Draws one frame of a scene through its main camera. Draw clears the screen, sets the projection
 * that the other methods read, then passes each item of the sorted draw list to the method for its
 * kind. Sprites and particles become textured quads through AddSpriteQuad, while lines and trails
 * become strips of points with a half-width and colour. All of it goes into the shared batch,
 * which is flushed after the last item.
 */
#include "WorldDrawer.h"

#include "SdlColor.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TexturePainter.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The particle disc's texture: big enough to stay round at the sizes particles are drawn.
constexpr int DISC_PIXELS = 64;
// World units within which a line's last point counts as back on its first.
constexpr float CLOSING_DISTANCE = 1e-4f;

std::shared_ptr<engine::Sprite> MakeDisc()
{
    auto texture = std::make_shared<engine::Texture2D>(DISC_PIXELS, DISC_PIXELS);
    engine::TexturePainter painter(*texture);
    painter.Clear(engine::Color::Clear());
    // The radius is 31 in a 64-pixel texture, which leaves a clear margin around the disc for
    // smooth edges under linear filtering.
    painter.FillCircle({DISC_PIXELS / 2.0f, DISC_PIXELS / 2.0f}, DISC_PIXELS / 2.0f - 1, engine::Color::White());
    return engine::Sprite::Create("particle-disc", std::move(texture));
}

} // namespace

float WorldDrawer::Projection::Scale(float z) const
{
    // With the eye at z = -10 and a focal of 500, a point at z = 0 has 500 / 10 = 50 pixels per
    // unit, and one at z = -5 has 100. Zero or negative depth gives 0, which callers take as a
    // sign to skip the point.
    const float depth = z - eye.z;
    return depth > 0 ? focal / depth : 0.0f;
}

engine::Vector2 WorldDrawer::Projection::ToScreen(float x, float y, float scale) const
{
    // World y grows upward and SDL's downward, hence the minus. On an 800 × 600 screen with the
    // eye at x = y = 0 and a scale of 50, the point (2, 1) lands on (500, 250).
    return {width / 2 + (x - eye.x) * scale, height / 2 - (y - eye.y) * scale};
}

// The disc is painted once in memory here; its SDL copy is made by the texture cache when a
// particle first needs it.
WorldDrawer::WorldDrawer(SDL_Renderer* renderer, DrawStats& stats, TextureCache& textures, GeometryBatch& batch)
    : _renderer(renderer), _stats(stats), _textures(textures), _batch(batch), _disc(MakeDisc())
{}

void WorldDrawer::Draw(const engine::Scene& scene, int width, int height)
{
    const engine::Camera* camera = engine::Camera::FindMain(scene);
    const SDL_Color background = ToSdlColor(camera ? camera->backgroundColor : engine::Color::Black());
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(_renderer);
    if (camera == nullptr) {
        if (!_noCameraLogged) {
            engine::Debug::LogWarning("[SDL] the scene has no active camera; the field is not drawn");
            _noCameraLogged = true;
        }
        return;
    }
    // Reset so that losing the camera again later logs a new warning.
    _noCameraLogged = false;
    const engine::Vector2 screen{static_cast<float>(width), static_cast<float>(height)};
    const engine::Vector3 eye = camera->transform().position();
    // The plane one unit in front of the camera is always in front of it.
    _projection = {eye, camera->PixelsPerUnit(eye.z + 1, screen), screen.x, screen.y};

    // SDL's renderer has no depth test, so what lies on top is decided by the order of this list
    // alone.
    for (const engine::DrawList::Item& item : _drawList.Collect(scene)) {
        // The casts are unchecked, so kind() must match the renderer's real class. A new kind
        // needs its own case, or it is passed over silently.
        switch (item.renderer->kind()) {
        case engine::Renderer::Kind::Sprite:
            DrawSprite(static_cast<const engine::SpriteRenderer&>(*item.renderer), item.pose);
            break;
        case engine::Renderer::Kind::Line:
            DrawLine(static_cast<const engine::LineRenderer&>(*item.renderer));
            break;
        case engine::Renderer::Kind::Trail:
            DrawTrail(static_cast<const engine::TrailRenderer&>(*item.renderer));
            break;
        case engine::Renderer::Kind::Particles:
            DrawParticles(static_cast<const engine::ParticleSystem&>(*item.renderer));
            break;
        }
    }
    _batch.Flush();
}

bool WorldDrawer::AddSpriteQuad(const engine::Sprite& sprite, engine::Vector3 centre, engine::Vector2 size, float c,
                                float s, const engine::Color& color)
{
    const float scale = _projection.Scale(centre.z);
    if (scale <= 0 || color.a <= 0 || sprite.texture == nullptr) {
        return false;
    }
    const engine::Vector2 pixelSize = size * scale;
    const engine::Vector2 at = _projection.ToScreen(centre.x, centre.y, scale);
    // Off the screen by more than its largest extent: nothing to draw.
    const float reach = std::abs(pixelSize.x) + std::abs(pixelSize.y);
    // The farthest corner is at most the diagonal away from the pivot, which width plus height
    // always covers: a 30 × 40 quad has a diagonal of 50 and a reach of 70, whatever its angle.
    // This assumes a pivot within the sprite. Testing before the texture lookup spares off-screen
    // sprites an upload.
    if (at.x + reach < 0 || at.x - reach > _projection.width || at.y + reach < 0 || at.y - reach > _projection.height) {
        return false;
    }
    SDL_Texture* texture = _textures.Get(sprite.texture);
    if (texture == nullptr) {
        return false;
    }
    const float tw = static_cast<float>(sprite.texture->width());
    const float th = static_cast<float>(sprite.texture->height());
    const engine::Rect& r = sprite.rect;
    // The region is in pixels and SDL wants fractions: x = 64 and width 32 in a texture 256 wide
    // give 0.25 to 0.375.
    const float u0 = r.x / tw;
    const float u1 = r.xMax() / tw;
    // Texture rows were flipped on upload: engine y grows upward, SDL's v downward.
    const float vBottom = 1 - r.y / th;
    const float vTop = 1 - r.yMax() / th;

    // The pivot is a fraction of the size, so a 40-pixel width spans -20 to 20 for a pivot of 0.5,
    // and 0 to 40 for a pivot of 0.
    const float left = -sprite.pivot.x * pixelSize.x;
    const float right = (1 - sprite.pivot.x) * pixelSize.x;
    const float bottom = -sprite.pivot.y * pixelSize.y;
    const float top = (1 - sprite.pivot.y) * pixelSize.y;
    // Sprites in a row mostly share a tint (the resting blocks): converted once for the run.
    if (!(color == _lastColor)) {
        _lastColor = color;
        _lastTint = ToSdlColor(color);
    }
    const SDL_Color tint = _lastTint;
    // Corners turned counter-clockwise in world space; SDL's y points down.
    const auto corner = [&](float x, float y, float u, float v) {
        // At a quarter turn, with c = 0 and s = 1, the corner (10, 0) lands 10 pixels above the
        // pivot.
        return SDL_Vertex{{at.x + x * c - y * s, at.y - (x * s + y * c)}, tint, {u, v}};
    };
    const SDL_Vertex quad[4] = {corner(left, bottom, u0, vBottom), corner(right, bottom, u1, vBottom),
                                corner(right, top, u1, vTop), corner(left, top, u0, vTop)};
    _batch.AddQuad(texture, quad);
    return true;
}

void WorldDrawer::DrawSprite(const engine::SpriteRenderer& renderer, const engine::Transform::Pose& pose)
{
    if (!renderer.sprite) {
        return;
    }
    const engine::Vector2 size = renderer.size();
    // A negative scale makes the size negative, which swaps the edges and mirrors the sprite.
    if (AddSpriteQuad(*renderer.sprite, pose.position, {size.x * pose.scale.x, size.y * pose.scale.y}, pose.cos,
                      pose.sin, renderer.color)) {
        ++_stats.itemsDrawn;
    }
}

void WorldDrawer::DrawLine(const engine::LineRenderer& line)
{
    const std::vector<engine::Vector3> points = line.WorldPositions();
    if (points.size() < 2) {
        return;
    }
    // The strip is a member so that its memory is reused from one line or trail to the next.
    _strip.clear();
    // At least 1, given the check above, so the division below is sound.
    const float last = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Progress goes by index, not by distance: five points get 0, 0.25, 0.5, 0.75 and 1.
        // Points skipped for being behind the camera do not shift the values of the others.
        const float t = static_cast<float>(i) / last;
        const float scale = _projection.Scale(points[i].z);
        if (scale <= 0) {
            continue;
        }
        // From 0.2 to 0.1 the width is 0.15 at the middle; at 50 pixels per unit that is a
        // half-width of 3.75 pixels.
        const float width = line.startWidth + (line.endWidth - line.startWidth) * t;
        _strip.push_back({_projection.ToScreen(points[i].x, points[i].y, scale), width * scale / 2,
                          ToSdlColor(engine::Color::Lerp(line.startColor, line.endColor, t))});
    }
    // A line whose last point comes back to its first (the arena's circle, whose angle sums to
    // 360 degrees in single precision) is a closed loop either way.
    const bool closed = line.loop || engine::Vector3::Distance(points.front(), points.back()) < CLOSING_DISTANCE;
    _batch.AddStrip(_strip, closed);
    ++_stats.itemsDrawn;
}

void WorldDrawer::DrawTrail(const engine::TrailRenderer& trail)
{
    const auto& points = trail.points();
    if (points.size() < 2) {
        return;
    }
    // Read once, so all points of the trail are aged against the same moment.
    const float now = engine::Time::time();
    _strip.clear();
    for (const engine::TrailRenderer::Point& p : points) {
        const float scale = _projection.Scale(p.position.z);
        if (scale <= 0) {
            continue;
        }
        // Width and colour follow a point's age rather than its place in the trail, unlike in
        // DrawLine.
        const float age = now - p.time;
        _strip.push_back({_projection.ToScreen(p.position.x, p.position.y, scale), trail.WidthAt(age) * scale / 2,
                          ToSdlColor(trail.ColorAt(age))});
    }
    _batch.AddStrip(_strip, false);
    ++_stats.itemsDrawn;
}

void WorldDrawer::DrawParticles(const engine::ParticleSystem& particles)
{
    const engine::Sprite& sprite = particles.settings.sprite ? *particles.settings.sprite : *_disc;
    // A particle's size is its width, and the height follows the sprite's shape: a 64 × 32 region
    // at size 2 is drawn 2 × 1. A region without width is treated as square.
    const float aspect = sprite.rect.width > 0 ? sprite.rect.height / sprite.rect.width : 1.0f;
    bool drawn = false;
    for (const engine::ParticleSystem::Particle& p : particles.particles()) {
        // The |= evaluates its right side every time; a short-circuiting || would stop adding
        // particles after the first one drawn. Cosine 1 and sine 0 mean no rotation.
        drawn |= AddSpriteQuad(sprite, p.position, {p.size, p.size * aspect}, 1, 0, p.color);
    }
    // The whole system counts as one item, however many particles were added.
    if (drawn) {
        ++_stats.itemsDrawn;
    }
}

} // namespace platform
