#pragma once

#include "GeometryBatch.h"
#include "TextureCache.h"
#include "engine/Vector3.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/DrawStats.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace engine {
class Camera;
class LineRenderer;
class ParticleSystem;
class Scene;
class SpriteRenderer;
struct Sprite;
class Texture2D;
class TrailRenderer;
struct Color;
} // namespace engine

namespace platform {

/// Draws the field: the scene's renderers through its main camera, in `DrawList` order.
///
/// Every object is drawn at the scale of its own depth: a thing at world depth z appears
/// d0 ÷ (z − camera z) times its size on the plane z = 0, d0 being the camera's distance to that
/// plane, so confetti in front of the field shrinks or grows as it should.
class WorldDrawer {
public:
    /// Draws into `renderer` through `batch`, with textures from `textures`.
    WorldDrawer(SDL_Renderer* renderer, DrawStats& stats, TextureCache& textures, GeometryBatch& batch);

    /// Clears the screen (`width` × `height` pixels) to the camera's background and draws the
    /// scene; a scene without a camera is cleared to black and logged once.
    void Draw(const engine::Scene& scene, int width, int height);

private:
    /// Maps world points to SDL pixels for one frame.
    struct Projection {
        engine::Vector3 eye;
        /// Pixels per world unit at a distance of one unit from the camera.
        float focal = 0;
        float width = 0;
        float height = 0;

        /// Pixels per world unit at world depth `z`; 0 behind the camera.
        [[nodiscard]] float Scale(float z) const;
        /// The SDL pixel (origin top left) of the world point (x, y) at depth scale `scale`.
        [[nodiscard]] engine::Vector2 ToScreen(float x, float y, float scale) const;
    };

    void DrawSprite(const engine::SpriteRenderer& sprite, const engine::Transform::Pose& pose);
    void DrawLine(const engine::LineRenderer& line);
    void DrawTrail(const engine::TrailRenderer& trail);
    void DrawParticles(const engine::ParticleSystem& particles);
    /// A quad of `sprite`'s texture region centred on its pivot at `centre`, `size` world units,
    /// turned counter-clockwise by the angle of cosine `c` and sine `s` and tinted by `color`;
    /// false when it is off the screen.
    bool AddSpriteQuad(const engine::Sprite& sprite, engine::Vector3 centre, engine::Vector2 size, float c, float s,
                       const engine::Color& color);

    SDL_Renderer* _renderer;
    DrawStats& _stats;
    TextureCache& _textures;
    GeometryBatch& _batch;
    Projection _projection;
    engine::DrawList _drawList;
    /// The last sprite tint and its bytes.
    engine::Color _lastColor = engine::Color::White();
    SDL_Color _lastTint{255, 255, 255, 255};
    std::shared_ptr<engine::Sprite> _disc;
    std::vector<GeometryBatch::StripPoint> _strip;
    bool _noCameraLogged = false;
};

} // namespace platform
