/*
 * Collects vertices and indices into one pending run per texture, so that many shapes reach SDL in
 * one draw call. AddQuad, Add and AddStrip first pass their texture to Switch, which sends the
 * pending run if the texture differs, and then append with indices shifted past the vertices
 * already held. The owner must call Flush after the last shape, since destruction discards
 * whatever is still pending, and also before drawing directly through the renderer, or that
 * drawing lands beneath the waiting shapes.
 */
#include "GeometryBatch.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

engine::Vector2 Normalised(engine::Vector2 v)
{
    const float length = v.Length();
    // A zero vector stays zero instead of becoming NaN; AddStrip tests for that result to spot a
    // line that doubles back.
    return length > 0 ? v / length : engine::Vector2{0, 0};
}

engine::Vector2 Perpendicular(engine::Vector2 v) { return {-v.y, v.x}; }

// The middle of the white texture's single pixel.
SDL_Vertex Vertex(engine::Vector2 p, SDL_Color color) { return {{p.x, p.y}, color, {0.5f, 0.5f}}; }

SDL_Texture* MakeWhite(SDL_Renderer* renderer)
{
    SDL_Texture* white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white == nullptr) {
        return nullptr;
    }
    const Uint32 pixel = 0xffffffff;
    SDL_UpdateTexture(white, nullptr, &pixel, sizeof(pixel));
    // The feathered edges of strips fade through vertex alpha, which has an effect only with
    // blending on.
    SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    return white;
}

} // namespace

GeometryBatch::GeometryBatch(SDL_Renderer* renderer, DrawStats& stats)
    : _renderer(renderer), _stats(stats), _white(MakeWhite(renderer))
{}

GeometryBatch::~GeometryBatch()
{
    if (_white != nullptr) {
        SDL_DestroyTexture(_white);
    }
}

void GeometryBatch::Switch(SDL_Texture* texture)
{
    if (texture != _texture) {
        Flush();
        _texture = texture;
    }
}

void GeometryBatch::AddQuad(SDL_Texture* texture, const SDL_Vertex (&corners)[4])
{
    Switch(texture);
    const int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), std::begin(corners), std::end(corners));
    // Splits the quad along the diagonal from corner 0 to corner 2. With 8 vertices already
    // pending the indices are 8, 9, 10 and 8, 10, 11.
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        _indices.push_back(base + i);
    }
}

void GeometryBatch::Add(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices)
{
    Switch(texture);
    const int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    for (const int i : indices) {
        _indices.push_back(base + i);
    }
}

void GeometryBatch::AddStrip(std::span<const StripPoint> points, bool closed)
{
    _strip.clear();
    for (const StripPoint& p : points) {
        // Distance is squared, so 0.01 means a tenth of a pixel, and it is measured from the last
        // point kept. Of x = 0, 0.06 and 0.12 the second is dropped and the third stays, so slow
        // curves still advance.
        if (_strip.empty() || (p.position - _strip.back().position).SqrLength() > 0.01f) {
            _strip.push_back(p);
        }
    }
    // A closed outline may repeat its first point at the end; left in, that would give a joining
    // segment of no length and no direction.
    if (closed && _strip.size() > 2 && (_strip.front().position - _strip.back().position).SqrLength() <= 0.01f) {
        _strip.pop_back();
    }
    const std::size_t count = _strip.size();
    if (count < 2) {
        return;
    }
    // Closing two points would draw the same segment twice and darken translucent lines.
    closed = closed && count > 2;
    Switch(_white);
    // Read after Switch, which may have flushed and emptied the vertices.
    const int base = static_cast<int>(_vertices.size());
    for (std::size_t i = 0; i < count; ++i) {
        const StripPoint& p = _strip[i];
        const bool hasPrevious = closed || i > 0;
        const bool hasNext = closed || i + 1 < count;
        // Adding count before subtracting keeps the unsigned index from wrapping below zero. For
        // the ends of an open strip the neighbour found this way is wrong, and hasPrevious and
        // hasNext keep it out of use.
        const engine::Vector2 previous = _strip[(i + count - 1) % count].position;
        const engine::Vector2 next = _strip[(i + 1) % count].position;
        const engine::Vector2 in = hasPrevious ? Normalised(p.position - previous) : Normalised(next - p.position);
        const engine::Vector2 out = hasNext ? Normalised(next - p.position) : in;
        engine::Vector2 miter = Normalised(Perpendicular(in) + Perpendicular(out));
        // On a full reversal the two perpendiculars cancel out, so the outgoing one serves and the
        // end is cut square.
        if (miter.SqrLength() == 0) {
            miter = Perpendicular(out);
        }
        // Longer offsets keep the width across a join; capped so sharp turns do not spike.
        const float stretch = 1 / std::max(engine::Vector2::Dot(miter, Perpendicular(out)), 0.5f);
        // A line thinner than a pixel is drawn one pixel wide and correspondingly fainter.
        SDL_Color color = p.color;
        float halfWidth = p.halfWidth;
        if (halfWidth < 0.5f) {
            color.a = static_cast<Uint8>(std::lround(color.a * std::max(halfWidth, 0.0f) * 2));
            halfWidth = 0.5f;
        }
        SDL_Color edge = color;
        edge.a = 0;
        const engine::Vector2 inner = miter * (halfWidth * stretch);
        const engine::Vector2 outer = miter * ((halfWidth + FEATHER) * stretch);
        _vertices.push_back(Vertex(p.position + outer, edge));
        _vertices.push_back(Vertex(p.position + inner, color));
        _vertices.push_back(Vertex(p.position - inner, color));
        _vertices.push_back(Vertex(p.position - outer, edge));
    }
    const std::size_t segments = closed ? count : count - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        // Each point owns four vertices across the line, which bound three bands: fade, core,
        // fade. The modulo leads the last segment of a closed strip back to the first point's
        // vertices.
        const int a = base + static_cast<int>(4 * s);
        const int b = base + static_cast<int>(4 * ((s + 1) % count));
        for (int band = 0; band < 3; ++band) {
            for (const int i : {a + band, a + band + 1, b + band + 1, a + band, b + band + 1, b + band}) {
                _indices.push_back(i);
            }
        }
    }
}

void GeometryBatch::Flush()
{
    if (_indices.empty()) {
        return;
    }
    SDL_RenderGeometry(_renderer, _texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    ++_stats.geometryCalls;
    _vertices.clear();
    _indices.clear();
}

} // namespace platform
