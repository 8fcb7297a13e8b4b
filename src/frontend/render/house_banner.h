// The house banner's art: the game's own 320x50 banner (sprites/house_banner.json, drawn by
// tools/art), one tag per campaign it promotes ("story", "super"). The sheet and its texture
// are read when first drawn, through the asset source the game reads from; a missing or bad
// sheet is reported once and the banner is drawn without its art. reset() drops the texture
// (a lost device) and the next draw makes it again.
#pragma once

#include <SDL.h>

#include <memory>
#include <ostream>
#include <string_view>

namespace kairon {
class asset_source;
struct sprite_sheet;
}  // namespace kairon

namespace kairon::frontend {

class painter;
class sheet_textures;

class house_banner {
public:
    static constexpr const char* k_sheet = "sprites/house_banner.json";

    explicit house_banner(const asset_source* source = nullptr, std::ostream* err = nullptr);
    ~house_banner();
    house_banner(const house_banner&) = delete;
    house_banner& operator=(const house_banner&) = delete;

    void set_source(const asset_source* source, std::ostream* err);
    // The art of `tag` stretched over `box` (current space); false when there is none to draw.
    bool draw(painter& paint, std::string_view tag, const SDL_FRect& box);
    void reset();

private:
    const asset_source* m_source;
    std::ostream* m_err;
    std::unique_ptr<sprite_sheet> m_sheet;
    std::unique_ptr<sheet_textures> m_textures;
    SDL_Renderer* m_renderer = nullptr;
    bool m_failed = false;  // reported once; no more tries
};

}  // namespace kairon::frontend
