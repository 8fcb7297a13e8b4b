// Who made what the game is built with, and under which licence: every font it draws with and
// every library the window or the game links, for the Credits page. A library added to the
// build gets its line here.
#pragma once

namespace kairon::frontend {

struct credit {
    const char* what;
    const char* licence;
};

inline constexpr credit k_credits[] = {
    {"DejaVu Sans, DejaVu Sans Bold (fonts)",
     "Bitstream Vera Fonts licence, public domain changes"},
    {"SDL2", "zlib licence"},
    {"SDL2_ttf", "zlib licence"},
    {"SDL2_image", "zlib licence"},
    {"FreeType", "FreeType Licence (FTL)"},
    {"HarfBuzz", "MIT (Old MIT) licence"},
    {"libpng", "libpng licence"},
    {"zlib", "zlib licence"},
    {"Box2D", "MIT licence"},
    {"JSON for Modern C++ (nlohmann/json)", "MIT licence"},
    {"CLI11", "BSD 3-Clause licence"},
};

}  // namespace kairon::frontend
