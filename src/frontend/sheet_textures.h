// The textures of the sprite sheets, loaded with SDL2_image when first drawn (or when a scene
// that names them starts) and kept per sheet; a new scene frees those it no longer uses.
// Pixel art: nearest-neighbour scaling. A sheet whose image cannot be loaded is reported once
// and then drawn as its sprite's shape.
#pragma once

#include <SDL.h>

#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace kairon {
struct sprite_sheet;
struct scene_desc;
struct entity_desc;
struct entity_template;
}  // namespace kairon

namespace kairon::frontend {

class sheet_textures {
public:
    explicit sheet_textures(SDL_Renderer* r, std::ostream* err = nullptr)
        : m_renderer(r), m_err(err) {}
    ~sheet_textures() { clear(); }
    sheet_textures(const sheet_textures&) = delete;
    sheet_textures& operator=(const sheet_textures&) = delete;

    // The sheet's texture, or null when its image cannot be loaded.
    SDL_Texture* get(const sprite_sheet& sheet);
    // Loads what a scene draws (its backdrop, its entities and the templates they can spawn)
    // and frees every other sheet's texture.
    void prepare(const scene_desc& scene);
    void clear();
    std::size_t loaded() const { return m_textures.size(); }

    // The sheets a scene can show.
    static std::unordered_set<const sprite_sheet*> used_by(const scene_desc& scene);

private:
    SDL_Renderer* m_renderer;
    std::ostream* m_err;
    std::unordered_map<const sprite_sheet*, SDL_Texture*> m_textures;  // null: failed, reported
};

}  // namespace kairon::frontend
