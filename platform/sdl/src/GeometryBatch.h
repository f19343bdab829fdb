#pragma once

#include "engine/Vector2.h"
#include "platform/sdl/DrawStats.h"

#include <SDL.h>

#include <span>
#include <vector>

namespace platform {

/// Gathers triangles and sends each run that shares a texture in one `SDL_RenderGeometry` call.
///
/// Positions are SDL pixels (origin top left). Adding shapes with another texture than the
/// current run's sends the run first, so the drawing order is kept.
///
/// Strips are drawn with a plain white texture tinted by their vertex colours rather than
/// untextured: the same picture, but SDL's software renderer blends textured triangles in place,
/// while it blends each untextured one through a temporary surface of its bounding box.
class GeometryBatch {
public:
    /// One point of a thick line: where, half its width in pixels and its colour.
    struct StripPoint {
        engine::Vector2 position;
        float halfWidth = 0;
        SDL_Color color{};
    };

    /// Pixels over which a strip's edges fade out, so lines look anti-aliased.
    static constexpr float FEATHER = 1.0f;

    /// Makes the strips' white texture (untextured strips when it cannot be made).
    GeometryBatch(SDL_Renderer* renderer, DrawStats& stats);
    ~GeometryBatch();
    GeometryBatch(const GeometryBatch&) = delete;
    GeometryBatch& operator=(const GeometryBatch&) = delete;

    /// A quad with corners in order around it; `texture` null draws it in its vertex colours.
    void AddQuad(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);
    /// Triangles of `vertices`; `indices` count from the first of them.
    void Add(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
    /// An untextured thick line through `points`, mitred at the joins, its edges feathered;
    /// `closed` joins the last point to the first. Points closer than a tenth of a pixel to the
    /// previous one are skipped.
    void AddStrip(std::span<const StripPoint> points, bool closed);
    /// Sends the current run.
    void Flush();

private:
    void Switch(SDL_Texture* texture);

    SDL_Renderer* _renderer;
    DrawStats& _stats;
    SDL_Texture* _texture = nullptr;
    SDL_Texture* _white = nullptr;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<StripPoint> _strip;
};

} // namespace platform
