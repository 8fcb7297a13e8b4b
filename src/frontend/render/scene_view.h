// Draws the world as the camera sees it, in the output's pixels: the scene's backdrop layers
// (or, without one, a sky and a faint world grid so a moving camera reads as motion), then
// every active entity's sprite in z order (creation order within a z). A sheet sprite shows
// the frame of its animator's state (frame_at), or without an animator its "default" tag
// from the moment it came into the picture (a slash from its first frame whenever the strike
// starts), turned and mirrored with its entity, terrain tiled; a shape sprite takes the look of its
// state, flashes briefly on a state change, and ground (the "Platform" layer) gets a lit top edge.
// Fast bodies (shots) leave a short trail. UI entities are the HUD's. Between the backdrop
// and the sprites: the scene's ambient air (ambient.h) and the last moments of the beaten
// (fallen.h). A scene that follows another fades up from black (fade()).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <unordered_map>
#include <vector>

#include "engine/observer.h"
#include "frontend/render/camera.h"
#include "frontend/render/fallen.h"
#include "frontend/render/painter.h"
#include "frontend/render/sheet_textures.h"

namespace kairon {
class asset_source;
class world;
struct sheet_frame;
struct backdrop_layer;
struct scene_desc;
}  // namespace kairon

namespace kairon::frontend {

// The parts of a sheet's frame (texels of `pixels`, a 32-bit surface with alpha) that hold a
// pixel not wholly see-through: square blocks of `block` texels, those next to each other in a
// row joined, and rows of the same runs joined, so a solid frame is one rectangle. Blended,
// the rest of the frame draws nothing; on a GPU without one (a browser's software WebGL)
// every pixel a quad covers costs, see-through or not. Without pixels to read, the whole frame.
std::vector<SDL_Rect> shown_parts(SDL_Surface* pixels, const SDL_Rect& frame, int block);

// The frame a backdrop layer shows `seconds` into the scene: its tag (or the sheet's default
// one) played in a loop.
int backdrop_frame(const backdrop_layer& layer, double seconds);

class scene_view : public world_observer, public texture_cache {
public:
    explicit scene_view(const world& w, std::ostream* err = nullptr,
                        const asset_source* source = nullptr);
    ~scene_view() override;
    scene_view(const scene_view&) = delete;
    scene_view& operator=(const scene_view&) = delete;
    void draw(painter& paint, const follow_camera& camera);
    std::size_t drawn() const { return m_drawn; }  // sprites in the last picture
    // How much of the picture the fade into a new scene still hides: 1 (black) as the scene
    // starts, easing to 0 over k_fade_seconds of its game time; never for the first scene.
    float fade() const;
    // An entity of another world playing the same scene (a ghost) and its children, see-through
    // at `alpha` and pale, after draw(): it uses the sheets this view prepared for the scene.
    void draw_ghost(painter& paint, const entity& e, const follow_camera& camera, float alpha);
    const sheet_textures* textures() const { return m_textures.get(); }

    void on_anim(const entity& e, std::string_view state) override;
    void on_destroy(const entity& e) override;
    void on_scene(std::string_view name, int build_index) override;
    // The GPU lost them: the backdrop's scaled layers are made again and the scene's sheets
    // read again when next drawn.
    void drop_textures() override;

    static constexpr double k_flash_seconds = 0.12;
    static constexpr float k_trail_speed = 6;  // units per second before a trail shows
    static constexpr float k_outline_pixels = 2;
    static constexpr std::size_t k_layer_frames = 8;  // scaled copies kept per backdrop layer
    static constexpr double k_fade_seconds = 0.45;

private:
    struct item {
        const entity* e;
        int z;
        std::size_t order;
    };
    // A backdrop layer's frame scaled once to its size in the output, for SDL's software
    // renderer, which then only copies the visible part: the rows that hold any see-through
    // pixel are one blended texture, the solid rows below them another drawn without blending.
    // A new size (a zoom, a resized window) makes it again: cheaper than stretching it.
    // Rows a nearer layer's solid rows cover are never drawn, and while no layer moves the
    // whole backdrop is one picture, copied.
    struct scaled_layer {
        const sprite_sheet* sheet = nullptr;
        int frame = -1, w = 0, h = 0;  // output pixels
        SDL_Texture* edge = nullptr;   // rows [edge_top, solid_top), blended
        SDL_Texture* solid = nullptr;  // rows [solid_top, h), opaque
        int edge_top = 0, solid_top = 0;
        // The edge rows' opaque and part see-through pieces (texels of `edge`, clear ones
        // left out), the opaque ones copied from `edge_opaque`, without blending.
        SDL_Texture* edge_opaque = nullptr;
        std::vector<SDL_Rect> opaque_parts, blended_parts;
        void release();
    };
    // Where a backdrop layer lies in this picture (output pixels).
    struct placed_layer {
        const backdrop_layer* layer = nullptr;
        SDL_Texture* texture = nullptr;
        int frame = 0;
        float left = 0, top = 0, w = 0, h = 0;
        bool sky = false;                // the farthest layer
        scaled_layer* scaled = nullptr;  // its scaled copy, drawn at whole pixels (x, y)
        int x = 0, y = 0;
    };
    struct row_span {
        int from, to;  // output rows [from, to)
    };
    bool scale_layer(painter& paint, scaled_layer& l, const sprite_sheet& sheet, int frame, int wp,
                     int hp);
    static void split_edge(scaled_layer& l, SDL_Surface* scaled);
    static constexpr int k_edge_block = 32;  // output pixels
    // The layer's scaled copy at its size now (made when missing), or null to draw it plainly.
    scaled_layer* ready_layer(painter& paint, std::size_t index, const sprite_sheet& sheet,
                              int frame, float w, float h);
    void draw_backdrop(painter& paint, const follow_camera& camera);
    void place_backdrop(painter& paint, const follow_camera& camera);
    void draw_placed(painter& paint, const follow_camera& camera);
    void draw_scaled_layer(painter& paint, const placed_layer& p,
                           const std::vector<row_span>& shows);
    SDL_Texture* make_backdrop_picture(painter& paint, const follow_camera& camera);
    void forget_backdrop_picture();
    void draw_sprite(painter& paint, const entity& e, const follow_camera& camera, vec2 shift,
                     float alpha, float flash);
    // A sheet sprite; false when its texture is missing (the shape is drawn instead).
    bool draw_sheet(painter& paint, const entity& e, const follow_camera& camera, vec2 shift,
                    float alpha);
    void draw_tiles(painter& paint, const entity& e, SDL_Texture* t, const follow_camera& camera,
                    vec2 shift, float alpha);

    const world& m_world;
    std::ostream* m_err;
    int m_platform_layer;
    std::unique_ptr<sheet_textures> m_textures;
    bool m_prepare = true;
    const asset_source* m_source;
    std::vector<scaled_layer> m_layers;
    std::vector<placed_layer> m_placed;
    std::vector<row_span> m_shows;
    // The backdrop drawn whole while no layer moves (software renderer), and where the layers
    // lay when it was drawn.
    SDL_Texture* m_backdrop_picture = nullptr;
    std::vector<float> m_backdrop_key, m_backdrop_key_now;
    static constexpr int k_part_block = 8;  // texels
    // Each backdrop layer's shown parts, for a renderer that draws them as they are.
    std::unordered_map<const sheet_frame*, std::vector<SDL_Rect>> m_layer_parts;  // per frame
    std::vector<item> m_items;
    fallen_view m_fallen;        // the beaten, a moment more
    double m_scene_since = -1;   // game time of the scene's first picture; -1: not drawn yet
    bool m_fading = false;       // this scene came after a picture of another one
    std::size_t m_pictures = 0;  // pictures drawn
    const scene_desc* m_warned_ambient = nullptr;
    std::vector<vec2> m_outer, m_inner, m_band, m_screen_outer, m_screen_inner;
    std::unordered_map<std::uint64_t, double>
        m_changed;  // entity → game time of its last state change
    struct shown {
        double since;             // game time it came into the picture
        std::uint64_t last_draw;  // the picture it was last in
    };
    std::unordered_map<std::uint64_t, shown> m_shown;  // sheet sprites without an animator
    std::uint64_t m_draw_count = 0;
    std::size_t m_drawn = 0;
};

}  // namespace kairon::frontend
