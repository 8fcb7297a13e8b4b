// Drawing helpers over SDL_RenderGeometry: filled convex polygons, outline rings, rectangles
// and thick lines gathered into one batch of triangles and sent in one call, so a busy scene
// costs a handful of draw calls. Positions are logical pixels (origin top-left, y down).
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/math.h"
#include "engine/sprite.h"

namespace kairon::frontend {

SDL_Color to_sdl(colour c);
// Blends a colour toward another by t (0..1), alpha kept.
colour mix(colour a, colour b, float t);

class geometry_batch {
public:
    // A convex polygon, its points in order.
    void polygon(const vec2* points, int count, SDL_Color c);
    // The band between two closed outlines of the same number of points.
    void ring(const vec2* outer, const vec2* inner, int count, SDL_Color c);
    void quad(vec2 a, vec2 b, vec2 c, vec2 d, SDL_Color colour);
    void rect(float x, float y, float w, float h, SDL_Color c);
    // A rectangle whose colour runs from `top` to `bottom`.
    void gradient_rect(float x, float y, float w, float h, SDL_Color top, SDL_Color bottom);
    void rect_outline(float x, float y, float w, float h, float width, SDL_Color c);
    void line(vec2 a, vec2 b, float width, SDL_Color c);
    // A closed or open run of lines.
    void lines(const vec2* points, int count, bool closed, float width, SDL_Color c);

    // Sends everything gathered, then starts empty.
    void flush(SDL_Renderer* r);
    bool empty() const { return m_indices.empty(); }
    std::size_t triangles() const { return m_indices.size() / 3; }

private:
    int vertex(vec2 p, SDL_Color c);
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

// The outline of a sprite shape of a size (units), centred on the origin, counter-clockwise
// in y-up space. Shapes of the same kind always give the same number of points.
void shape_outline(sprite_shape shape, vec2 size, std::vector<vec2>& out);

}  // namespace kairon::frontend
