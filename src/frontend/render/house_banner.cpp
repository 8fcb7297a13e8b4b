/*
 * Draws a still picture from a sheet that the first draw parses and later draws reuse. The sheet
 * lasts until the source changes, while its textures are also dropped by reset() or when the
 * painter brings another renderer.
 */
#include "frontend/render/house_banner.h"

#include <exception>

#include "engine/asset_source.h"
#include "engine/json_reader.h"
#include "engine/sprite_sheet.h"
#include "frontend/render/painter.h"
#include "frontend/render/sheet_textures.h"

namespace kairon::frontend {

house_banner::house_banner(const asset_source* source, std::ostream* err)
    : m_source(source), m_err(err) {}

// Defined here, where sprite_sheet and sheet_textures are complete types, as their unique_ptrs
// need for deletion.
house_banner::~house_banner() = default;

void house_banner::set_source(const asset_source* source, std::ostream* err) {
    // The textures were built with the old source and stream, so they go too; clearing m_failed
    // gives the new source its own try.
    reset();
    m_sheet.reset();
    m_failed = false;
    m_source = source;
    m_err = err;
}

void house_banner::reset() {
    m_textures.reset();
    m_renderer = nullptr;
}

bool house_banner::draw(painter& paint, std::string_view tag, const SDL_FRect& box) {
    if (m_failed || !m_source) return false;
    if (!m_sheet) {
        try {
            const auto text = m_source->try_read(k_sheet);
            if (!text) throw std::runtime_error(std::string("no ") + k_sheet);
            const std::string file = m_source->where(k_sheet);
            m_sheet = std::make_unique<sprite_sheet>(
                parse_sprite_sheet(parse_json(*text, file), file, k_sheet, *m_source));
        } catch (const std::exception& e) {
            m_failed = true;
            if (m_err) *m_err << "kairon: the house banner has no art: " << e.what() << "\n";
            return false;
        }
    }
    if (!m_textures || m_renderer != paint.renderer()) {
        m_renderer = paint.renderer();
        m_textures = std::make_unique<sheet_textures>(m_renderer, m_err, m_source);
    }
    const sheet_tag* t = m_sheet->tag(tag);
    SDL_Texture* texture = m_textures->get(*m_sheet);
    // An unknown tag only skips this draw: m_failed stays false, so another tag can still be
    // drawn.
    if (!t || !texture) return false;
    // Only the tag's first frame is shown.
    const sheet_frame& f = m_sheet->frames[static_cast<std::size_t>(t->from)];
    paint.image(texture, SDL_Rect{f.x, f.y, f.w, f.h}, box);
    return true;
}

}  // namespace kairon::frontend
