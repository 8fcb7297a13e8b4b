/*
 * Works out which sprite sheets a scene can show and keeps one texture entry for each, keyed by
 * the sheet's address. prepare() gets that set from used_by(), drops the entries outside it, then
 * calls get() for the rest, so later draws find their texture in the map. A failed load is stored
 * as null, which stops it being tried and reported again while the entry lasts.
 */
#include "frontend/sheet_textures.h"

#include <SDL_image.h>

#include "engine/scene_desc.h"
#include "engine/sprite_sheet.h"

namespace kairon::frontend {
namespace {

void collect(const entity_desc& d, std::unordered_set<const sprite_sheet*>& out,
             std::unordered_set<const entity_template*>& seen);

void collect(const entity_template* t, std::unordered_set<const sprite_sheet*>& out,
             std::unordered_set<const entity_template*>& seen) {
    // The insert doubles as the visited test: templates that name themselves or each other would
    // otherwise recurse without end. A field with no template ends here too.
    if (!t || !seen.insert(t).second) return;
    collect(t->root, out, seen);
}

void collect(const entity_desc& d, std::unordered_set<const sprite_sheet*>& out,
             std::unordered_set<const entity_template*>& seen) {
    if (d.sprite && d.sprite->sheet) out.insert(d.sprite->sheet);
    for (const auto& b : d.behaviours)
        for (const auto& f : b.fields) collect(f.tmpl, out, seen);
    for (const auto& c : d.children) collect(c, out, seen);
}

}  // namespace

std::unordered_set<const sprite_sheet*> sheet_textures::used_by(const scene_desc& scene) {
    std::unordered_set<const sprite_sheet*> out;
    std::unordered_set<const entity_template*> seen;
    for (const auto& layer : scene.backdrop)
        if (layer.sheet) out.insert(layer.sheet);
    for (const auto& e : scene.entities) collect(e, out, seen);
    return out;
}

SDL_Texture* sheet_textures::get(const sprite_sheet& sheet) {
    if (auto it = m_textures.find(&sheet); it != m_textures.end()) return it->second;
    SDL_Texture* t = IMG_LoadTexture(m_renderer, sheet.image_file.c_str());
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        // The engine checked the frames against the header; a file changed since is not trusted.
        if (w != sheet.width || h != sheet.height) {
            SDL_DestroyTexture(t);
            t = nullptr;
            // Goes through SDL's error slot so that the report below words a failed load and a
            // size mismatch alike.
            SDL_SetError("the image is %dx%d, not the %dx%d it was when the scene was loaded", w, h,
                         sheet.width, sheet.height);
        }
    }
    if (!t && m_err)
        *m_err << "kairon: " << sheet.image_file << ": cannot load the sprite sheet's image ("
               << SDL_GetError() << "); drawing shapes\n";
    m_textures.emplace(&sheet, t);
    return t;
}

void sheet_textures::prepare(const scene_desc& scene) {
    const auto used = used_by(scene);
    // Old textures go before new ones load, so two scenes' images need not be held together.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (!used.count(it->first)) {
            if (it->second) SDL_DestroyTexture(it->second);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    for (const sprite_sheet* s : used) get(*s);
}

// Also forgets failed loads, so the next get() tries them again. SDL destroys a renderer's
// textures along with it, so this must run while the renderer exists.
void sheet_textures::clear() {
    for (auto& [s, t] : m_textures)
        if (t) SDL_DestroyTexture(t);
    m_textures.clear();
}

}  // namespace kairon::frontend
