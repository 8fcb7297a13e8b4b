/*
 * Turns a scene's sprite sheets into textures, kept by sheet address and held to a byte budget.
 * prepare() gathers the sheets a scene can show, drops the others and loads the rest through
 * get(), which asks refusal() first, then load(), and stores the outcome. A failure is stored as
 * null, so it is neither retried nor reported again until its entry goes. pixels() keeps a
 * readable copy beside the texture, and clear() forgets both.
 */
#include "frontend/render/sheet_textures.h"

#include <SDL_image.h>

#include <exception>
#include <optional>

#include "engine/asset_source.h"
#include "engine/scene_desc.h"
#include "engine/sprite_sheet.h"
#include "frontend/render/painter.h"

namespace kairon::frontend {
namespace {

// Declared ahead because the two overloads call each other: a template leads to its root entity,
// an entity's behaviour fields to further templates.
void collect(const entity_desc& d, std::unordered_set<const sprite_sheet*>& out,
             std::unordered_set<const entity_template*>& seen);

void collect(const entity_template* t, std::unordered_set<const sprite_sheet*>& out,
             std::unordered_set<const entity_template*>& seen) {
    // A template already seen ends the walk, so templates that refer to each other in a circle, or
    // to themselves, cannot recurse forever.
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

// The caller owns the surface returned and must free it. Null means failure, with the reason left
// in SDL's error for report().
SDL_Surface* sheet_textures::load(const sprite_sheet& sheet) const {
    std::optional<std::string> bytes;
    try {
        bytes = m_source ? m_source->try_read(sheet.image) : read_plain_file(sheet.image_file);
    } catch (const std::exception& e) {
        SDL_SetError("%s", e.what());
        return nullptr;
    }
    if (!bytes) {
        SDL_SetError("no such file");
        return nullptr;
    }
    // The engine checked the frames against the header; a file changed since is not trusted,
    // and nothing is decoded before its header says the size it had.
    int w = 0, h = 0;
    if (!png_size(*bytes, w, h) || w != sheet.width || h != sheet.height) {
        SDL_SetError("the image is no longer the %dx%d PNG it was when the scene was loaded",
                     sheet.width, sheet.height);
        return nullptr;
    }
    // The stream reads straight from `bytes` without copying, so `bytes` must outlive the
    // decoding; the 1 makes IMG_Load_RW close the stream even when it fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) return nullptr;
    if (s->w != sheet.width || s->h != sheet.height) {
        SDL_SetError("the image is %dx%d, not the %dx%d its header says", s->w, s->h, sheet.width,
                     sheet.height);
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// Empty when the sheet may be loaded. It needs only the sheet's stated size, so a refused image is
// never read or decoded.
std::string sheet_textures::refusal(const sprite_sheet& sheet) const {
    const std::string size = std::to_string(sheet.width) + "x" + std::to_string(sheet.height);
    if (std::string why = sheet_image_problem(sheet.width, sheet.height); !why.empty())
        return "it is " + why;
    SDL_RendererInfo info{};
    // A maximum of 0 means the renderer states no limit, so that side is not checked.
    if (SDL_GetRendererInfo(m_renderer, &info) == 0 &&
        ((info.max_texture_width > 0 && sheet.width > info.max_texture_width) ||
         (info.max_texture_height > 0 && sheet.height > info.max_texture_height)))
        return "it is " + size + " pixels and this renderer takes at most " +
               std::to_string(info.max_texture_width) + "x" +
               std::to_string(info.max_texture_height);
    // Four bytes a pixel, widened to 64 bits before multiplying: 1024x512 needs 2097152 bytes,
    // reported as 2048 KB. Landing exactly on the budget is still allowed.
    const std::uint64_t need =
        4ull * static_cast<std::uint64_t>(sheet.width) * static_cast<std::uint64_t>(sheet.height);
    if (m_bytes + need > m_budget)
        return "its " + std::to_string(need >> 10) + " KB of texture would take the scene's past " +
               std::to_string(m_budget >> 20) + " MB, the most its sheets may hold";
    return {};
}

void sheet_textures::report(const sprite_sheet& sheet) const {
    if (m_err)
        *m_err << "kairon: " << sheet.image_file << ": cannot load the sprite sheet's image ("
               << SDL_GetError() << "); drawing shapes\n";
}

SDL_Texture* sheet_textures::get(const sprite_sheet& sheet) {
    if (auto it = m_textures.find(&sheet); it != m_textures.end()) return it->second;
    SDL_Texture* t = nullptr;
    if (const std::string no = refusal(sheet); !no.empty()) {
        SDL_SetError("%s", no.c_str());
    } else if (SDL_Surface* s = load(sheet)) {
        t = texture_from(m_renderer, s);
        SDL_FreeSurface(s);
    }
    if (t) {
        // Only a texture that was made is charged, by the same sum that prepare() takes off again;
        // the two must stay equal or the budget drifts.
        m_bytes += 4ull * static_cast<std::uint64_t>(sheet.width) *
                   static_cast<std::uint64_t>(sheet.height);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    } else {
        report(sheet);
    }
    m_textures.emplace(&sheet, t);
    return t;
}

SDL_Surface* sheet_textures::pixels(const sprite_sheet& sheet) {
    if (auto it = m_pixels.find(&sheet); it != m_pixels.end()) return it->second;
    // Only a sheet whose texture loaded (so a failure is reported once, by get()).
    SDL_Surface* out = nullptr;
    if (get(sheet)) {
        if (SDL_Surface* s = load(sheet)) {
            // One known 32-bit layout with alpha, whatever the PNG's own format, so readers of the
            // pixels need handle no other.
            out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
        }
    }
    m_pixels.emplace(&sheet, out);
    return out;
}

// Unused sheets go first, so their bytes are free again before the new ones are measured against
// the budget. The sheets of the scene before must still exist here, as their sizes are read
// through the stored pointers.
void sheet_textures::prepare(const scene_desc& scene) {
    const auto used = used_by(scene);
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (!used.count(it->first)) {
            if (it->second) {
                SDL_DestroyTexture(it->second);
                m_bytes -= 4ull * static_cast<std::uint64_t>(it->first->width) *
                           static_cast<std::uint64_t>(it->first->height);
            }
            if (auto p = m_pixels.find(it->first); p != m_pixels.end()) {
                SDL_FreeSurface(p->second);
                m_pixels.erase(p);
            }
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    for (const sprite_sheet* s : used) get(*s);
}

// Failures are forgotten too, so the next get() tries each sheet afresh. Surfaces may be null
// here, which SDL_FreeSurface ignores.
void sheet_textures::clear() {
    for (auto& [s, t] : m_textures)
        if (t) SDL_DestroyTexture(t);
    m_textures.clear();
    m_bytes = 0;
    for (auto& [s, p] : m_pixels) SDL_FreeSurface(p);
    m_pixels.clear();
}

}  // namespace kairon::frontend
