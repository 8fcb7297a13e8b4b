// The air of a place: motes of dust, fireflies, snow, embers, rain, petals or drifting sparks,
// drawn over the backdrop and behind everything in the world. Each mote's place is a function
// of its index and the game time alone (no state, no random numbers): the same instant always
// shows the same picture, and nothing of it can reach the game. The motes repeat over a tile
// of the world the size of the view, so they stay put in the world as the camera moves.
#pragma once

#include <SDL.h>

#include <string_view>

namespace kairon::frontend {

class painter;
class follow_camera;

struct ambient_style {
    int count = 0;         // motes over a tile the size of the view
    float vx = 0, vy = 0;  // units per second (y up)
    float sway = 0;        // units, side to side
    float sway_hz = 0.3f;  // cycles per second
    float size = 0.06f;    // units
    float stretch = 0;     // seconds of motion drawn long (rain)
    float twinkle = 0;     // 0 steady, 1 blinks fully
    SDL_Color colour{255, 255, 255, 255};
    SDL_Color glow{0, 0, 0, 0};  // a soft halo twice the size; none when clear
};

// The style a scene names; nullptr for none or a name it does not know.
const ambient_style* ambient_by_name(std::string_view name);

// Draws the motes of `style` at game time `seconds` in the camera's view (output pixels).
void draw_ambient(painter& paint, const follow_camera& camera, const ambient_style& style,
                  double seconds);

}  // namespace kairon::frontend
