// The textures of the sprite sheets, loaded with SDL2_image when first drawn (or when a scene
// that names them starts) and kept per sheet; a new scene frees those it no longer uses. The
// PNG's bytes come through the asset source the rest of the game reads from (inside an APK
// there is no path to open), or, without one, from the path the engine names.
// Pixel art: nearest-neighbour scaling. A sheet whose image cannot be loaded is reported once
// and then drawn as its sprite's shape.
//
// Nothing is decoded before its PNG header is checked again: the size the engine read (a file
// changed since is not trusted), the largest texture the renderer takes, and a budget for
// every texture held at once (64 MB of 32-bit pixels by default, k_max_scene_texture_bytes):
// a sheet past it is reported and drawn as shapes, so no image can take the memory.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/sprite_sheet.h"
#include "frontend/render/texture_cache.h"

namespace kairon {
class asset_source;
struct scene_desc;
struct entity_desc;
struct entity_template;
}  // namespace kairon

namespace kairon::frontend {

class sheet_textures : public texture_cache {
public:
    explicit sheet_textures(SDL_Renderer* r, std::ostream* err = nullptr,
                            const asset_source* source = nullptr,
                            std::uint64_t budget_bytes = k_max_scene_texture_bytes)
        : m_renderer(r), m_err(err), m_source(source), m_budget(budget_bytes) {}
    ~sheet_textures() override { clear(); }
    sheet_textures(const sheet_textures&) = delete;
    sheet_textures& operator=(const sheet_textures&) = delete;

    // The sheet's texture, or null when its image cannot be loaded.
    SDL_Texture* get(const sprite_sheet& sheet);
    // The sheet's pixels as a 32-bit ARGB surface, kept until the sheet's texture is freed (for
    // pictures made from a sheet, such as a backdrop scaled once to the output); null when the
    // image cannot be loaded.
    SDL_Surface* pixels(const sprite_sheet& sheet);
    // Loads what a scene draws (its backdrop, its entities and the templates they can spawn)
    // and frees every other sheet's texture.
    void prepare(const scene_desc& scene);
    void clear();
    // The GPU lost them: every sheet is read from the asset source again when next asked for.
    void drop_textures() override { clear(); }
    // The sheet's texture if it is loaded, without loading it.
    SDL_Texture* loaded_texture(const sprite_sheet& sheet) const {
        const auto it = m_textures.find(&sheet);
        return it == m_textures.end() ? nullptr : it->second;
    }
    std::size_t loaded() const { return m_textures.size(); }
    // Bytes of 32-bit pixels the loaded textures hold.
    std::uint64_t texture_bytes() const { return m_bytes; }

    // The sheets a scene can show.
    static std::unordered_set<const sprite_sheet*> used_by(const scene_desc& scene);

private:
    // The decoded image checked against the size the engine read, or null with SDL's error set.
    SDL_Surface* load(const sprite_sheet& sheet) const;
    // Empty when a texture of the sheet fits the renderer and the budget; else why not.
    std::string refusal(const sprite_sheet& sheet) const;
    void report(const sprite_sheet& sheet) const;

    SDL_Renderer* m_renderer;
    std::ostream* m_err;
    const asset_source* m_source;
    std::uint64_t m_budget;
    std::uint64_t m_bytes = 0;
    std::unordered_map<const sprite_sheet*, SDL_Texture*> m_textures;  // null: failed, reported
    std::unordered_map<const sprite_sheet*, SDL_Surface*> m_pixels;
};

}  // namespace kairon::frontend
