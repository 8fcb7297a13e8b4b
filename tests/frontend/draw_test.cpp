/*
 * Paints shapes on a canvas and reads the pixels back to check coverage, blending and clipping.
 * The coverage tests start from opaque black, paint over it, mostly in translucent white, and hand
 * the canvas to look, which counts the pixels that changed and gathers their distinct colours. The
 * count exposes gaps and the number of colours exposes pixels painted twice, so a test for clean
 * joins needs both. The last test reads single pixels instead.
 */
#include "frontend/draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kairon::frontend {
namespace {

// Over black this gives 0x80 in each colour channel; a second coat on the same pixel would give
// about 0xc0, so an overlap shows up as a second colour.
constexpr SDL_Color k_half_white{255, 255, 255, 128};
constexpr std::uint32_t k_black = 0xff000000u;

// Pixels that are not black, and how many distinct values they hold.
struct coverage {
    int painted = 0;
    std::vector<std::uint32_t> values;
};

// A pixel that was missed stays black and is skipped, so a seam adds no value here; it only lowers
// painted.
coverage look(const canvas& c) {
    coverage out;
    for (int y = 0; y < canvas::height; ++y)
        for (int x = 0; x < canvas::width; ++x) {
            const std::uint32_t v = c.at(x, y);
            if (v == k_black) continue;
            ++out.painted;
            if (std::find(out.values.begin(), out.values.end(), v) == out.values.end()) out.values.push_back(v);
        }
    return out;
}

std::vector<vec2> box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

TEST(canvas, shapes_sharing_an_edge_leave_no_seam_and_no_overlap) {
    // Translucent, so a pixel painted twice or missed would show as another value.
    struct edge_case {
        const char* what;
        std::vector<vec2> a, b;
        int area;
    };
    // Two 10 by 10 boxes make 200 pixels; two right triangles with legs of 30 make a 30 by 30
    // square, 900. Where the shared edge runs through pixel centres, each of those pixels must go
    // to exactly one of the boxes.
    const edge_case cases[] = {
        {"on a pixel boundary", box(10, 10, 20, 20), box(20, 10, 30, 20), 200},
        {"through pixel centres", box(10.5f, 10, 20.5f, 20), box(20.5f, 10, 30.5f, 20), 200},
        {"a slanted edge", {{10, 10}, {40, 10}, {10, 40}}, {{40, 10}, {40, 40}, {10, 40}}, 900},
    };
    for (const auto& c : cases) {
        canvas paint;
        paint.rect(0, 0, canvas::width, canvas::height, {0, 0, 0, 255});
        paint.polygon(c.a.data(), static_cast<int>(c.a.size()), k_half_white);
        paint.polygon(c.b.data(), static_cast<int>(c.b.size()), k_half_white);
        const coverage seen = look(paint);
        EXPECT_EQ(seen.painted, c.area) << c.what;
        EXPECT_EQ(seen.values.size(), 1u) << c.what;
    }
}

TEST(canvas, an_outline_ring_and_its_fill_cover_the_shape_once) {
    for (sprite_shape shape : {sprite_shape::box, sprite_shape::circle, sprite_shape::capsule, sprite_shape::diamond}) {
        std::vector<vec2> outer, inner;
        shape_outline(shape, {60, 90}, outer);
        shape_outline(shape, {56, 86}, inner);
        // Both outlines move by the same fraction of a pixel, so the box's sides do not fall on
        // whole coordinates.
        for (auto* pts : {&outer, &inner})
            for (auto& p : *pts) p = {p.x + 200.3f, p.y + 300.7f};
        canvas paint;
        paint.rect(0, 0, canvas::width, canvas::height, {0, 0, 0, 255});
        paint.ring(outer.data(), static_cast<int>(outer.size()), inner.data(), static_cast<int>(inner.size()), k_half_white);
        paint.polygon(inner.data(), static_cast<int>(inner.size()), k_half_white);
        const coverage seen = look(paint);
        EXPECT_EQ(seen.values.size(), 1u) << static_cast<int>(shape);

        // A gap between ring and fill would still leave one colour, so the total must also match
        // the outer shape painted in one go.
        canvas alone;
        alone.rect(0, 0, canvas::width, canvas::height, {0, 0, 0, 255});
        alone.polygon(outer.data(), static_cast<int>(outer.size()), k_half_white);
        EXPECT_EQ(look(alone).painted, seen.painted) << static_cast<int>(shape);
    }
    std::vector<vec2> circle;
    shape_outline(sprite_shape::circle, {100, 100}, circle);
    for (auto& p : circle) p = {p.x + 640, p.y + 360};
    canvas paint;
    paint.rect(0, 0, canvas::width, canvas::height, {0, 0, 0, 255});
    paint.polygon(circle.data(), static_cast<int>(circle.size()), {255, 255, 255, 255});
    // A diameter of 100 gives an area of about 7854 pixels; the 2 percent, about 157, leaves room
    // for an edge made of whole pixels.
    EXPECT_NEAR(look(paint).painted, 3.14159 * 50 * 50, 3.14159 * 50 * 50 * 0.02);
}

TEST(canvas, blends_clips_and_survives_wild_coordinates) {
    canvas paint;
    paint.rect(0, 0, canvas::width, canvas::height, {0, 0, 0, 255});
    paint.rect(0, 0, 1, 1, {255, 0, 0, 255});
    paint.rect(1, 0, 1, 1, {255, 255, 255, 128});
    paint.rect(2, 0, 1, 1, {255, 255, 255, 0});
    // White at 128/255 over black gives 128, which is 0x80, while the stored alpha stays 0xff; a
    // source alpha of 0 leaves the pixel as it was.
    EXPECT_EQ(paint.at(0, 0), 0xffff0000u);
    EXPECT_EQ(paint.at(1, 0), 0xff808080u);
    EXPECT_EQ(paint.at(2, 0), k_black);

    const std::vector<std::vector<vec2>> wild{
        box(-50, -50, 10, 10),                                     // partly off the top-left
        box(canvas::width - 5, canvas::height - 5, 5000, 5000),    // partly off the bottom-right
        box(-1e20f, -1e20f, 1e20f, 1e20f),                         // everything
        {{NAN, 1}, {2, 3}, {4, 5}},
        {{0, INFINITY}, {2, 3}, {4, 5}},
    };
    // Nothing is compared inside the loop: these calls only have to return, even with NaN or
    // infinite corners.
    for (const auto& p : wild) {
        paint.polygon(p.data(), static_cast<int>(p.size()), {0, 0, 255, 255});
        paint.lines(p.data(), static_cast<int>(p.size()), true, {0, 255, 0, 255});
    }
    // Opaque, so it replaces whatever the wild shapes left; the two opposite corners show that the
    // huge rectangle was clipped to the canvas and not dropped.
    paint.rect(-1e30f, -1e30f, 2e30f, 2e30f, {1, 2, 3, 255});
    EXPECT_EQ(paint.at(0, 0), 0xff010203u);
    EXPECT_EQ(paint.at(canvas::width - 1, canvas::height - 1), 0xff010203u);
}

}  // namespace
}  // namespace kairon::frontend
