// The last moments of a defeat, in the window only. The game removes a beaten fighter or boss
// at once and puts its explosion there; the window keeps its picture a little longer, behind
// the explosion: a boss destroyed in its "dead" state plays the rest of that state's frames,
// and a fighter (an entity of the "Player" layer) topples over from its hurt frame, sinking
// and fading. Nothing of it reaches the game.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/math.h"

namespace kairon {
class entity;
class world;
struct sprite_sheet;
struct sheet_tag;
}  // namespace kairon

namespace kairon::frontend {

class follow_camera;
class painter;
class sheet_textures;

class fallen_view {
public:
    static constexpr double k_topple_seconds = 0.7;
    static constexpr float k_topple_degrees = 85;

    // Keeps what `e`, about to go, needs to be drawn on.
    void on_destroy(const world& w, const entity& e);
    void clear() { m_fallen.clear(); }
    std::size_t showing() const { return m_fallen.size(); }
    void draw(painter& paint, const follow_camera& camera, sheet_textures& textures, double now);

private:
    struct fallen {
        const sprite_sheet* sheet = nullptr;
        int tag_from = 0, tag_to = 0;  // the frames it plays (one frame: it topples)
        double played = 0;             // seconds into them when it went
        double length = 0;             // seconds it stays
        bool topples = false;
        double since = 0;  // game time it went
        vec2 position, size, offset;
        bool mirrored = false;
    };
    std::vector<fallen> m_fallen;
};

}  // namespace kairon::frontend
