// The real window, under a virtual X server (xvfb-run): a screenshot of the test scene holds
// what it must, and a recorded session replays headless to the same trace. Both skip where
// xvfb-run is missing; every run is bounded by `timeout`.
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim.h"
#include "app/trace.h"
#include "engine/asset_source.h"
#include "engine/input_script.h"
#include "engine/scene_loader.h"
#include "engine/sprite_sheet.h"
#include "frontend/platform/settings.h"
#include "frontend/render/camera.h"
#include "frontend/session.h"
#include "frontend/ui/hud_view.h"
#include "game/catalogue.h"

extern char** environ;

namespace kairon::frontend {
namespace {

namespace fs = std::filesystem;
const std::string k_assets = std::string(KAIRON_TEST_DATA) + "/assets";

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path fresh_dir(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("kairon-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs a program without a shell, with `env` set (an entry "NAME=" alone drops NAME), for at
// most `seconds`; its output goes to out.txt and err.txt in `dir`. The exit status, or -1.
int run_program(std::vector<std::string> args, const std::vector<std::string>& env,
                const fs::path& dir, int seconds) {
    args.insert(args.begin(), {"timeout", "-k", "5", std::to_string(seconds)});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env_text;
    for (const auto& e : env)
        if (e.back() != '=') env_text.push_back(e);
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& mine) {
            return var.compare(0, mine.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
        });
        if (!replaced) env_text.push_back(var);
    }
    std::vector<char*> envp;
    for (auto& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, (dir / "out.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, (dir / "err.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "timeout", &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The same under a virtual X server of the logical size, silent, with the output folder in
// KAIRON_WINDOW_OUT.
int run_under_xvfb(const std::vector<std::string>& command, const fs::path& dir, int seconds) {
    std::vector<std::string> args{"xvfb-run", "-a",
                                  "-n",       std::to_string(100 + getpid() % 800),
                                  "-s",       "-screen 0 1280x720x24"};
    args.insert(args.end(), command.begin(), command.end());
    // A sanitized build's child reports what system libraries keep; those are suppressed.
    std::string lsan =
        "LSAN_OPTIONS=suppressions=" + std::string(KAIRON_TEST_DATA) + "/lsan-window.supp";
    if (const char* given = std::getenv("LSAN_OPTIONS")) lsan += std::string(":") + given;
    // The X server's own video driver, whatever an earlier test in this process set.
    return run_program(
        args,
        {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=", "KAIRON_WINDOW_OUT=" + dir.string(), lsan},
        dir, seconds);
}

#define SKIP_WITHOUT_XVFB()                                                             \
    do {                                                                                \
        if (!on_path("xvfb-run") || !on_path("timeout")) GTEST_SKIP() << "no xvfb-run"; \
    } while (0)

const entity_desc& scene_entity(const asset_library& lib, const std::string& scene,
                                const std::string& name) {
    for (const auto& e : lib.scenes.at(scene)->entities)
        if (e.name == name) return e;
    throw std::runtime_error("no entity " + name);
}

struct picture {
    SDL_Surface* s = nullptr;
    picture() = default;
    picture(picture&& o) noexcept : s(o.s) { o.s = nullptr; }
    picture(const picture&) = delete;
    ~picture() { SDL_FreeSurface(s); }
    SDL_Color at(float x, float y) const {
        const auto* p = static_cast<const Uint8*>(s->pixels) + static_cast<int>(y) * s->pitch +
                        static_cast<int>(x) * 3;
        return {p[0], p[1], p[2], 255};
    }
};

// Runs one of this file's DISABLED_ sessions in this test binary under a virtual X server.
int run_session_under_xvfb(const std::string& test, const fs::path& dir, int seconds) {
    return run_under_xvfb(
        {fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=frontend_window." + test,
         "--gtest_also_run_disabled_tests"},
        dir, seconds);
}

// A screenshot read back as RGB (no surface if it cannot be read).
picture read_picture(const fs::path& file) {
    picture img;
    if (SDL_Surface* raw = IMG_Load(file.c_str())) {
        img.s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(raw);
    }
    return img;
}

// The opaque colours of an entity's sheet. Drawn with nearest-neighbour scaling and no tint, the
// sprite's pixels on screen are exactly these, whatever the backdrop behind them.
std::set<Uint32> sheet_colours(const entity& e) {
    std::set<Uint32> out;
    if (!e.sprite() || !e.sprite()->sheet) return out;
    SDL_Surface* raw = IMG_Load(e.sprite()->sheet->image_file.c_str());
    if (!raw) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            if (p[3] == 255) out.insert(Uint32{p[0]} << 16 | Uint32{p[1]} << 8 | p[2]);
        }
    SDL_FreeSurface(s);
    return out;
}

// Pixels of those colours in the square of half-side r around (x, y).
int pixels_of(const picture& img, const std::set<Uint32>& colours, float x, float y, int r) {
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
            if (px < 0 || py < 0 || px >= img.s->w || py >= img.s->h) continue;
            const SDL_Color c = img.at(static_cast<float>(px), static_cast<float>(py));
            n += colours.count(Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b) ? 1 : 0;
        }
    return n;
}

::testing::AssertionResult near(SDL_Color got, SDL_Color want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int{got.r} << ", " << int{got.g} << ", " << int{got.b} << "), want ("
           << int{want.r} << ", " << int{want.g} << ", " << int{want.b} << ")";
}

TEST(frontend_window, a_screenshot_of_the_test_scene_shows_the_bar_the_fighter_and_the_banner) {
    SKIP_WITHOUT_XVFB();
    const fs::path dir = fresh_dir("shot");
    const fs::path shot = dir / "shot.bmp";
    const int rc =
        run_under_xvfb({KAIRON_BINARY, "play", "--assets", k_assets, "--scene", "frontend_test",
                        "--screenshot", shot.string(), "--frames", "20"},
                       dir, 60);
    ASSERT_EQ(rc, 0) << read_text(dir / "err.txt");

    picture img;
    if (SDL_Surface* raw = SDL_LoadBMP(shot.c_str())) {
        img.s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(raw);
    }
    ASSERT_NE(img.s, nullptr) << SDL_GetError();
    ASSERT_EQ(img.s->w, k_logical_width);
    ASSERT_EQ(img.s->h, k_logical_height);

    const auto lib = load_assets(k_assets, game::game_catalogue());
    // The health bar: its fill image's colour over the slider's normalised value, the track after
    // it.
    const entity_desc& bar = scene_entity(*lib, "frontend_test", "HealthBar");
    const SDL_FRect track = logical_rect(*bar.ui);
    const float full =
        (bar.ui->slider_value - bar.ui->slider_min) / (bar.ui->slider_max - bar.ui->slider_min);
    const SDL_Color fill = to_sdl(bar.children.at(0).ui->image_colour);
    const float mid_y = track.y + track.h / 2;
    EXPECT_TRUE(near(img.at(track.x + track.w * full * 0.5f, mid_y), fill));
    EXPECT_TRUE(near(img.at(track.x + track.w * (full - 0.02f), mid_y), fill));
    EXPECT_FALSE(near(img.at(track.x + track.w * (full + 0.05f), mid_y), fill, 40))
        << "the fill runs past the value";

    // The fighter, left of the middle and below it: the camera follows Kairon, looking ahead
    // of it (it faces right) and a little above.
    const SDL_Color fighter =
        to_sdl(scene_entity(*lib, "frontend_test", "Kairon").sprite->look.fill);
    const float ppu = k_logical_height / follow_camera::k_view_height;
    EXPECT_TRUE(near(img.at(k_logical_width / 2.0f - follow_camera::k_look_ahead * ppu,
                            k_logical_height / 2.0f + follow_camera::k_look_up * ppu),
                     fighter));

    // The banner strip, top centre, once the beacon has loaded it.
    const SDL_FRect banner = banner_rect();
    EXPECT_TRUE(near(img.at(banner.x + banner.w - 6, banner.y + banner.h / 2),
                     to_sdl(k_banner_background)));
    EXPECT_FALSE(
        near(img.at(banner.x - 10, banner.y + banner.h / 2), to_sdl(k_banner_background), 40));
    if (!HasFailure()) fs::remove_all(dir);
}

// A screenshot of the sheet scene after `frames` frames, read back as RGB.
picture sheet_shot(const fs::path& dir, int frames) {
    const fs::path shot = dir / ("sheets-" + std::to_string(frames) + ".png");
    const int rc =
        run_under_xvfb({KAIRON_BINARY, "play", "--assets", k_assets, "--scene", "frontend_sheets",
                        "--screenshot", shot.string(), "--frames", std::to_string(frames)},
                       dir, 60);
    EXPECT_EQ(rc, 0) << read_text(dir / "err.txt");
    return read_picture(shot);
}

// The sheet scene (frontend_sheets.json, sprites/test_fighter.*): two fighters 2 units square
// at (-3, 4) and (3, 4), the second turned; the camera at its default centre (0, 4), 60 pixels
// a unit. Frame 0 of the sheet is red on its left half and green on its right, frame 1 yellow,
// frame 2 (tag "b") blue; tag "a" plays 0 and 1 for 0.1 s each and holds 1 until "b" at 1 s.
TEST(frontend_window, sheet_sprites_show_the_frame_of_their_state_mirrored_when_turned) {
    SKIP_WITHOUT_XVFB();
    const fs::path dir = fresh_dir("sheets");
    const SDL_Color red{220, 40, 40, 255}, green{40, 200, 60, 255}, yellow{230, 210, 40, 255},
        blue{40, 80, 220, 255};
    const float right_box = 640 - 3 * 60, left_box = 640 + 3 * 60, mid_y = 360;
    struct sample {
        int frames;
        SDL_Color right_left_half, right_right_half, left_left_half;
    };
    const sample cases[] = {
        {3, red, green, green},        // frame 0; the turned one shows it mirrored
        {9, yellow, yellow, yellow},   // frame 1 after 0.1 s
        {40, yellow, yellow, yellow},  // held: "a" does not loop
        {80, blue, blue, blue},        // "b" from 1 s
    };
    for (const sample& c : cases) {
        SCOPED_TRACE(c.frames);
        const picture img = sheet_shot(dir, c.frames);
        ASSERT_NE(img.s, nullptr) << SDL_GetError();
        EXPECT_TRUE(near(img.at(right_box - 30, mid_y), c.right_left_half));
        EXPECT_TRUE(near(img.at(right_box + 30, mid_y), c.right_right_half));
        EXPECT_TRUE(near(img.at(left_box - 30, mid_y), c.left_left_half));
        // Inside the box, and only there.
        EXPECT_TRUE(near(img.at(right_box - 58, mid_y - 58), c.right_left_half));
        EXPECT_FALSE(near(img.at(right_box - 64, mid_y), c.right_left_half, 40));
        EXPECT_FALSE(near(img.at(right_box, mid_y - 64), c.right_left_half, 40));
    }
    // Without an animator: the untagged sheet's one frame, in the box moved by its offset.
    const picture img = sheet_shot(dir, 3);
    ASSERT_NE(img.s, nullptr);
    EXPECT_TRUE(near(img.at(640 + 30 + 25, 360 + 3 * 60), {200, 60, 200, 255}));
    EXPECT_FALSE(near(img.at(640 - 10, 360 + 3 * 60), {200, 60, 200, 255}, 40));

    // The floor (sprites/test_tiles.*, one green) at (0.37, -0.5), 5.3 by 1.42 units in tiles of
    // 0.71 (42.6 pixels): its tiles meet without a hairline between them.
    const SDL_Color floor{90, 160, 90, 255};
    for (float x = 640 + (0.37f - 2.65f) * 60 + 2; x < 640 + (0.37f + 2.65f) * 60 - 2; ++x)
        ASSERT_TRUE(near(img.at(x, 360 + 4.5f * 60), floor)) << x;
    // Its earth goes on 2 units below its bottom (y -1.21), darker the deeper: the tile row
    // from -1.21 to -1.92 (pixel rows 673 to 715) at 0.885 of its light, and only under the box.
    const SDL_Color earth{80, 142, 80, 255};
    for (float x :
         {640 + (0.37f - 2.65f) * 60 + 2, 640 + 0.37f * 60, 640 + (0.37f + 2.65f) * 60 - 2})
        EXPECT_TRUE(near(img.at(x, 700), earth)) << x;
    EXPECT_FALSE(near(img.at(640 + (0.37f + 2.65f) * 60 + 3, 700), earth, 40));

    // The same frame twice is the same picture, to the byte.
    const picture again = sheet_shot(dir, 3);
    ASSERT_NE(again.s, nullptr);
    ASSERT_EQ(img.s->h, again.s->h);
    ASSERT_EQ(img.s->pitch, again.s->pitch);
    EXPECT_EQ(std::memcmp(img.s->pixels, again.s->pixels,
                          static_cast<std::size_t>(img.s->pitch) * img.s->h),
              0);
    if (!HasFailure()) fs::remove_all(dir);
}

// The backdrop scene (frontend_backdrop.json) in the default view, 60 pixels a unit: the sky
// (sprites/test_sky.*: magenta rows over blue ones) 6 units tall from y 1 (pixel rows 180 to 540),
// its edge rows stretched above and below; in front, from y 1 to 3 (rows 420 to 540, 30 a texel
// row), sprites/test_hills.*: two see-through rows, one see-through on its left half and yellow
// on its right, one yellow, repeated every 240 pixels from x 640.
TEST(frontend_window, a_backdrop_shows_its_layers_far_to_near_and_fills_the_sky) {
    SKIP_WITHOUT_XVFB();
    const fs::path dir = fresh_dir("backdrop");
    const fs::path shot = dir / "backdrop.png";
    const int rc =
        run_under_xvfb({KAIRON_BINARY, "play", "--assets", k_assets, "--scene", "frontend_backdrop",
                        "--screenshot", shot.string(), "--frames", "2"},
                       dir, 60);
    ASSERT_EQ(rc, 0) << read_text(dir / "err.txt");
    const picture img = read_picture(shot);
    ASSERT_NE(img.s, nullptr) << SDL_GetError();
    const SDL_Color magenta{200, 60, 160, 255}, blue{60, 90, 200, 255}, yellow{240, 200, 40, 255};
    struct sample {
        float x, y;
        SDL_Color want;
    };
    const sample cases[] = {
        {100, 90, magenta},                       // above the sky: its top row stretched
        {100, 355, magenta}, {100, 365, blue},    // the sky's two bands
        {100, 450, blue},                         // through the strip's see-through rows
        {820, 475, blue},    {820, 485, yellow},  // its first row holding colour
        {650, 495, blue},    // through its half see-through row, left, from its edge
        {750, 495, blue},    // to its middle
        {770, 495, yellow},  // and right
        {630, 495, yellow},  // the copy to the left
        {700, 525, yellow},  {1270, 525, yellow},
        {100, 650, blue},  // below the sky: its bottom row stretched
    };
    for (const sample& c : cases) EXPECT_TRUE(near(img.at(c.x, c.y), c.want)) << c.x << ", " << c.y;
    if (!HasFailure()) fs::remove_all(dir);
}

// Run inside a session test under a virtual X server: a test scene whose entity `name` is
// switched on before update `at`, with a screenshot after `frames` frames in KAIRON_WINDOW_OUT.
void run_switching_session(const char* scene, const char* name, int at, const char* shot,
                           int frames) {
    const fs::path dir = std::getenv("KAIRON_WINDOW_OUT")
                             ? fs::path(std::getenv("KAIRON_WINDOW_OUT"))
                             : fs::temp_directory_path();
    const auto lib = load_assets(k_assets, game::game_catalogue());
    world w(*lib, game::game_catalogue(), 1);
    session_options o;
    o.scene = scene;
    o.fixed_steps = true;
    o.sound = false;
    o.screenshot_file = (dir / shot).string();
    o.screenshot_frames = frames;
    o.open_url = [](const char*) { return 0; };
    o.before_events = [&w, name, at](int u) {
        if (u == at) w.find(name)->set_active(true);
    };
    session s(w, o, std::cerr);
    EXPECT_EQ(s.run(), 0);
}

// Run by the next test: the sheet scene with its "Late" entity made active at update 12 (0.2 s).
TEST(frontend_window, DISABLED_late_sheet_session) {
    run_switching_session("frontend_sheets", "Late", 12, "late.png", 14);
}

// "Late" (sprites/test_strip.*: orange, cyan, white, 0.1 s each, looping, no animator) at (0, 7)
// comes into the picture at 0.2 s; at 0.23 s it shows its first frame, where the world's clock
// would show its last.
TEST(frontend_window, a_sheet_without_an_animator_starts_when_it_comes_into_the_picture) {
    SKIP_WITHOUT_XVFB();
    const fs::path dir = fresh_dir("late");
    const int rc = run_session_under_xvfb("DISABLED_late_sheet_session", dir, 60);
    ASSERT_EQ(rc, 0) << read_text(dir / "out.txt") << read_text(dir / "err.txt");
    const picture img = read_picture(dir / "late.png");
    ASSERT_NE(img.s, nullptr) << SDL_GetError();
    EXPECT_TRUE(near(img.at(640, 360 - 3 * 60), {230, 120, 20, 255}));
    if (!HasFailure()) fs::remove_all(dir);
}

// Run by the next test: the card scene with its large label "Over" switched on at update 6
// (0.1 s), while the scene's title card comes in.
TEST(frontend_window, DISABLED_card_session) {
    run_switching_session("frontend_card", "Over", 6, "card.png", 40);
}

// The card scene at 0.67 s: the title card's dark band (rows 184 to 272, under the pause
// button) dims the white wall to a quarter; with the game's large label on that band since 0.1 s,
// the card has gone.
TEST(frontend_window, the_title_card_gives_way_to_a_large_label_of_the_game) {
    SKIP_WITHOUT_XVFB();
    const fs::path dir = fresh_dir("card");
    const int rc =
        run_under_xvfb({KAIRON_BINARY, "play", "--assets", k_assets, "--scene", "frontend_card",
                        "--screenshot", (dir / "plain.png").string(), "--frames", "40"},
                       dir, 60);
    ASSERT_EQ(rc, 0) << read_text(dir / "err.txt");
    const picture plain = read_picture(dir / "plain.png");
    ASSERT_NE(plain.s, nullptr) << SDL_GetError();
    EXPECT_TRUE(near(plain.at(100, 200), {60, 62, 67, 255}, 6));
    EXPECT_TRUE(near(plain.at(100, 300), {255, 255, 255, 255}));

    ASSERT_EQ(run_session_under_xvfb("DISABLED_card_session", dir, 60), 0)
        << read_text(dir / "out.txt") << read_text(dir / "err.txt");
    const picture yielded = read_picture(dir / "card.png");
    ASSERT_NE(yielded.s, nullptr) << SDL_GetError();
    EXPECT_TRUE(near(yielded.at(100, 200), {255, 255, 255, 255}));
    if (!HasFailure()) fs::remove_all(dir);
}

// Run by the next test under a virtual X server: frontend_leave's white wall gives way to
// frontend_arrive's blue one at 0.25 s; the middle of the picture after every update, read back
// from SDL's software renderer, whose output keeps the picture it has shown.
TEST(frontend_window, DISABLED_fade_session) {
    video_system video;
    ASSERT_TRUE(video.ok()) << video.problem();
    const file_source source(k_assets);
    const auto lib = load_assets(source, game::game_catalogue());
    world w(*lib, game::game_catalogue(), 1);
    std::ostringstream trace_text;
    app::trace_writer trace(w, trace_text, false);
    session_options o;
    o.scene = "frontend_leave";
    o.assets = &source;
    o.fixed_steps = true;
    o.sound = false;
    o.observers = {&trace};
    o.open_url = [](const char*) { return 0; };
    struct shown {
        SDL_Color c;
        std::string scene;
        std::uint64_t frames;
    };
    std::vector<shown> updates;
    std::uint64_t frames = 0;
    {
        session s(w, o, std::cerr);
        ASSERT_EQ(s.window().renderer_name(), "software");
        for (int u = 0; u < 80; ++u) {
            ASSERT_TRUE(s.update());
            Uint8 px[3] = {};
            const SDL_Rect mid{640, 400, 1, 1};
            ASSERT_EQ(
                SDL_RenderReadPixels(s.window().renderer(), &mid, SDL_PIXELFORMAT_RGB24, px, 3), 0)
                << SDL_GetError();
            updates.push_back({{px[0], px[1], px[2], 255}, w.scene_name(), s.frames_run()});
        }
        frames = s.frames_run();
    }
    trace.end(frames);

    // The game's timeline is the simulator's: the same trace for the frames the window ran.
    app::sim_options sim;
    sim.assets_dir = k_assets;
    sim.scene = "frontend_leave";
    sim.seconds = static_cast<double>(frames) / 60.0;
    std::ostringstream simulated, errors;
    ASSERT_EQ(app::run_sim(sim, simulated, errors), 0) << errors.str();
    EXPECT_EQ(simulated.str(), trace_text.str());

    std::size_t change = 0;  // the update whose frame changed the scene
    while (change < updates.size() && updates[change].scene == "frontend_leave") ++change;
    ASSERT_GT(change, 0u);
    ASSERT_LT(change + 20 + 27, updates.size());
    EXPECT_EQ(updates[change].frames, 16u) << "0.25 s after the scene's first frame";
    EXPECT_TRUE(near(updates[change - 1].c, {255, 255, 255, 255}));
    // The white wall's last picture is held and darkens to black over 0.3 s (18 updates) while
    // the game waits, then the blue wall comes up out of black over 0.45 s as the game goes on.
    EXPECT_TRUE(near(updates[change].c, {255, 255, 255, 255}));
    for (std::size_t k = 1; k < 18; ++k) {
        const shown& a = updates[change + k - 1];
        const shown& b = updates[change + k];
        EXPECT_EQ(b.frames, updates[change].frames) << "held " << k;
        EXPECT_LT(b.c.r, a.c.r) << "held " << k;
        EXPECT_TRUE(near(b.c, {b.c.r, b.c.r, b.c.r, 255})) << "held " << k;
        EXPECT_NEAR(b.c.r, 255 * (18 - k) / 18.0, 3) << "held " << k;
    }
    EXPECT_EQ(updates[change + 18].frames, updates[change].frames + 1) << "the game goes on";
    EXPECT_LE(updates[change + 18].c.b, 8) << "the next scene starts black";
    for (std::size_t k = 19; k < 18 + 27; ++k)
        EXPECT_GT(updates[change + k].c.b, updates[change + k - 1].c.b) << "coming up " << k;
    EXPECT_TRUE(near(updates[change + 18 + 27].c, {48, 112, 255, 255}));
}

TEST(frontend_window, a_scene_fades_out_to_black_then_the_next_fades_in) {
    SKIP_WITHOUT_XVFB();
    const fs::path dir = fresh_dir("fade");
    const int rc = run_session_under_xvfb("DISABLED_fade_session", dir, 60);
    EXPECT_EQ(rc, 0) << read_text(dir / "out.txt") << read_text(dir / "err.txt");
    if (!HasFailure()) fs::remove_all(dir);
}

// The test assets as a phone holds them: readable through the source, under names that are no
// path on this disk.
class packed_source final : public asset_source {
public:
    std::optional<std::string> try_read(const std::string& name) const override {
        return m_files.try_read(name);
    }
    std::string where(const std::string& name) const override { return "packed:" + name; }

private:
    file_source m_files{k_assets};
};

// Run by the next test under a virtual X server: the sheet scene from packed_source.
TEST(frontend_window, DISABLED_packed_sheets_session) {
    const fs::path dir = std::getenv("KAIRON_WINDOW_OUT")
                             ? fs::path(std::getenv("KAIRON_WINDOW_OUT"))
                             : fs::temp_directory_path();
    const packed_source source;
    const auto lib = load_assets(source, game::game_catalogue());
    world w(*lib, game::game_catalogue(), 1);
    session_options o;
    o.scene = "frontend_sheets";
    o.assets = &source;
    o.fixed_steps = true;
    o.sound = false;
    o.screenshot_file = (dir / "packed.png").string();
    o.screenshot_frames = 3;
    o.open_url = [](const char*) { return 0; };
    session s(w, o, std::cerr);
    EXPECT_EQ(s.run(), 0);
}

TEST(frontend_window, a_sheet_is_drawn_from_the_asset_source_without_a_file_at_its_path) {
    SKIP_WITHOUT_XVFB();
    const fs::path dir = fresh_dir("packed");
    const int rc = run_session_under_xvfb("DISABLED_packed_sheets_session", dir, 60);
    ASSERT_EQ(rc, 0) << read_text(dir / "out.txt") << read_text(dir / "err.txt");
    const picture img = read_picture(dir / "packed.png");
    ASSERT_NE(img.s, nullptr) << SDL_GetError();
    // Frame 0 of the right-facing fighter at (-3, 4): red, then green (see the sheet test).
    EXPECT_TRUE(near(img.at(640 - 180 - 30, 360), {220, 40, 40, 255}));
    EXPECT_TRUE(near(img.at(640 - 180 + 30, 360), {40, 200, 60, 255}));
    EXPECT_EQ(read_text(dir / "err.txt").find("cannot load"), std::string::npos)
        << read_text(dir / "err.txt");
    if (!HasFailure()) fs::remove_all(dir);
}

TEST(frontend_window, a_duel_opens_with_the_boss_in_the_picture) {
    SKIP_WITHOUT_XVFB();
    const fs::path dir = fresh_dir("duel");
    const fs::path shot = dir / "shot.bmp";
    const int rc =
        run_under_xvfb({KAIRON_BINARY, "play", "--assets", KAIRON_SOURCE_ASSETS, "--scene",
                        "super_tarsk", "--screenshot", shot.string(), "--frames", "1"},
                       dir, 60);
    ASSERT_EQ(rc, 0) << read_text(dir / "err.txt");
    picture img;
    if (SDL_Surface* raw = SDL_LoadBMP(shot.c_str())) {
        img.s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(raw);
    }
    ASSERT_NE(img.s, nullptr) << SDL_GetError();

    // Where the camera puts the fighters at the first frame; each must be drawn there, standing
    // out from the empty arena at the same height half way between them.
    const auto lib = load_assets(KAIRON_SOURCE_ASSETS, game::game_catalogue());
    world w(*lib, game::game_catalogue(), 1);
    w.load_scene_now("super_tarsk");
    follow_camera cam;
    cam.update(w, 0);
    const entity* kairon = follow_camera::target(w);
    const entity* boss = follow_camera::partner(w, *kairon);
    ASSERT_NE(boss, nullptr);
    const vec2 k = cam.to_screen({kairon->position().x, kairon->position().y});
    const vec2 b = cam.to_screen({boss->position().x, boss->position().y});
    ASSERT_GT(b.x, 0);
    ASSERT_LT(b.x, k_logical_width);
    const float empty_x = (k.x + b.x) / 2;
    // Each stands where the camera puts it, in its own sheet's colours (not half way to the
    // other): nothing of the HUD lies over either (the joystick rests in the corner).
    const auto boss_colours = sheet_colours(*boss);
    ASSERT_FALSE(boss_colours.empty());
    EXPECT_GE(pixels_of(img, boss_colours, b.x, b.y, 12), 100)
        << "no boss at " << b.x << ", " << b.y;
    EXPECT_LT(pixels_of(img, boss_colours, empty_x, b.y, 12), 10)
        << "boss colours half way, at " << empty_x;
    const auto fighter_colours = sheet_colours(*kairon);
    ASSERT_FALSE(fighter_colours.empty());
    EXPECT_GE(pixels_of(img, fighter_colours, k.x, k.y, 12), 100)
        << "no fighter at " << k.x << ", " << k.y;
    if (!HasFailure()) fs::remove_all(dir);
}

// `play --phone` on a 1280x720 desktop: a 2400x1080 phone scaled to 1280x576, the grid 0.8 of
// a pixel a grid pixel and 128 pixels in, the world beside it. The pause button has the
// corner beside the grid (two white bars on a dark panel); the joystick rests small and faint
// in the lower-left corner, its ring and knob lighter than the world between them.
TEST(frontend_window, the_phone_window_shows_the_pause_button_and_the_joystick) {
    SKIP_WITHOUT_XVFB();
    const fs::path dir = fresh_dir("phone");
    const fs::path shot = dir / "phone.png";
    const int rc =
        run_under_xvfb({KAIRON_BINARY, "play", "--phone", "--assets", KAIRON_SOURCE_ASSETS,
                        "--scene", "level_02", "--screenshot", shot.string(), "--frames", "20"},
                       dir, 60);
    ASSERT_EQ(rc, 0) << read_text(dir / "err.txt");
    const picture img = read_picture(shot);
    ASSERT_NE(img.s, nullptr) << SDL_GetError();
    ASSERT_EQ(img.s->w, 1280);
    ASSERT_EQ(img.s->h, 576);
    const auto to_window = [](vec2 grid) { return vec2{grid.x * 0.8f + 128, grid.y * 0.8f}; };
    const SDL_Color white{255, 255, 255, 255};

    const SDL_FRect b = pause_button_rect(output_in_design(1280, 576), 84);
    EXPECT_GT(b.x, k_logical_width) << "beside the grid";
    const float mid_x = b.x + b.w / 2, mid_y = b.y + b.h / 2, bar = b.w * 0.12f;
    const vec2 left_bar = to_window({mid_x - bar, mid_y}),
               right_bar = to_window({mid_x + bar, mid_y});
    const vec2 between = to_window({mid_x, mid_y}), panel = to_window({b.x + 8, b.y + 8});
    EXPECT_TRUE(near(img.at(left_bar.x, left_bar.y), white));
    EXPECT_TRUE(near(img.at(right_bar.x, right_bar.y), white));
    EXPECT_FALSE(near(img.at(between.x, between.y), white, 100));
    EXPECT_FALSE(near(img.at(panel.x, panel.y), white, 100));

    const vec2 rest = joystick_rest_centre(output_in_design(1280, 576));
    EXPECT_LT(rest.x, 0) << "beside the grid";
    const auto lum = [&](vec2 grid) {
        const vec2 p = to_window(grid);
        const SDL_Color c = img.at(p.x, p.y);
        return c.r + c.g + c.b;
    };
    const float r = k_joystick_rest_radius;
    const int gap = lum({rest.x, rest.y - r * 0.7f});
    EXPECT_GT(lum({rest.x, rest.y - r + 1.5f}) - gap, 90) << "the ring";
    EXPECT_GT(lum({rest.x + r - 1.5f, rest.y}) - lum({rest.x + r * 0.7f, rest.y}), 90)
        << "the ring";
    EXPECT_GT(lum(rest) - gap, 90) << "the knob";
    if (!HasFailure()) fs::remove_all(dir);
}

// Run by the next test under a virtual X server: the title continues the story from the
// progress in the storage, reaching a scene is written back, and a torn settings file only
// costs a warning.
TEST(frontend_window, DISABLED_progress_session) {
    const fs::path dir = std::getenv("KAIRON_WINDOW_OUT")
                             ? fs::path(std::getenv("KAIRON_WINDOW_OUT"))
                             : fs::temp_directory_path();
    const auto lib = load_assets(KAIRON_SOURCE_ASSETS, game::game_catalogue());
    world w(*lib, game::game_catalogue(), 1);
    memory_storage store;
    store.files[k_settings_file] = "{\"music_volume\": 0.2, \"effe";
    store.files[k_progress_file] =
        "{\"reached\": {\"story\": [\"start2\", \"level_02\"]}, \"last\": \"story\"}";
    session_options o;
    o.scene = "title";
    o.fixed_steps = true;
    o.max_updates = 6;
    o.sound = false;
    o.store = &store;
    o.open_url = [](const char*) { return 0; };
    o.before_events = [](int u) {
        if (u != 2) return;
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_c;
        e.key.keysym.scancode = SDL_SCANCODE_C;
        SDL_PushEvent(&e);
    };
    std::ostringstream err;
    {
        session s(w, o, err);
        EXPECT_EQ(s.run(), 0);
    }
    const std::string continued = w.scene_name();
    // A first run: reaching a campaign's scene is written down.
    memory_storage first;
    o.scene = "start2";
    o.store = &first;
    o.before_events = nullptr;
    o.max_updates = 2;
    {
        session s(w, o, err);
        EXPECT_EQ(s.run(), 0);
    }
    std::ofstream(dir / "result.txt") << continued << "\n"
                                      << first.files[k_progress_file] << "\n---\n"
                                      << err.str();
}

TEST(frontend_window, the_title_continues_from_the_progress_kept) {
    SKIP_WITHOUT_XVFB();
    const fs::path dir = fresh_dir("progress");
    const int rc = run_session_under_xvfb("DISABLED_progress_session", dir, 60);
    ASSERT_EQ(rc, 0) << read_text(dir / "out.txt") << read_text(dir / "err.txt");
    const std::string result = read_text(dir / "result.txt");
    EXPECT_EQ(result.substr(0, result.find('\n')), "level_02") << result;
    // One line for the torn settings, none for the progress.
    const std::string warnings = result.substr(result.find("---\n") + 4);
    int ours = 0;
    std::istringstream lines(warnings);
    for (std::string line; std::getline(lines, line);)
        if (line.find(".json") != std::string::npos &&
            line.find("project.json") == std::string::npos)
            ++ours;
    EXPECT_EQ(ours, 1) << warnings;
    EXPECT_NE(warnings.find("settings.json: not JSON"), std::string::npos) << warnings;
    // The first run's progress: start2 reached, the story played last.
    const std::string written =
        result.substr(result.find('\n') + 1, result.find("---\n") - result.find('\n') - 1);
    EXPECT_NE(written.find("\"story\": [\n      \"start2\"\n    ]"), std::string::npos) << written;
    EXPECT_NE(written.find("\"last\": \"story\""), std::string::npos) << written;
    if (!HasFailure()) fs::remove_all(dir);
}

TEST(frontend_window, without_a_display_play_says_so_and_runs_the_headless_demo) {
    if (!on_path("timeout")) GTEST_SKIP() << "no timeout";
    const fs::path dir = fresh_dir("nodisplay");
    const std::vector<std::string> no_display{"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="};
    // The demo is the bot playing the super campaign, one line a duel.
    ASSERT_EQ(run_program({KAIRON_BINARY, "play", "--assets", KAIRON_SOURCE_ASSETS}, no_display,
                          dir, 120),
              0);
    const std::string err = read_text(dir / "err.txt"), out = read_text(dir / "out.txt");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_NE(out.find("1/10 super_tarsk"), std::string::npos) << out;
    EXPECT_NE(out.find("10/10 super_gundar"), std::string::npos) << out;

    // A screenshot cannot be had without one: a failure, not a demo.
    EXPECT_EQ(run_program({KAIRON_BINARY, "play", "--assets", k_assets, "--screenshot",
                           (dir / "x.png").string()},
                          no_display, dir, 60),
              1);
    EXPECT_FALSE(fs::exists(dir / "x.png"));
    if (!HasFailure()) fs::remove_all(dir);
}

// The session of the record-then-replay test, run by it under xvfb-run: scripted SDL events go
// through the real window's event queue, the input is recorded and the trace kept.
TEST(frontend_window, DISABLED_recorded_session) {
    const char* out = std::getenv("KAIRON_WINDOW_OUT");
    if (!out) GTEST_SKIP() << "run by a_recorded_session_replays_to_the_same_trace";
    const fs::path dir = out;
    video_system video;
    ASSERT_TRUE(video.ok()) << video.problem();
    const auto lib = load_assets(k_assets, game::game_catalogue());
    world w(*lib, game::game_catalogue(), 1);
    std::ostringstream trace_text;
    app::trace_writer trace(w, trace_text, false);

    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    auto key = [&](Uint32 type, SDL_Keycode sym, SDL_Scancode sc) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = sc;
        push(e);
    };
    auto click = [&](Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        push(e);
    };
    auto finger = [&](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 9;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    };
    const SDL_FRect button = logical_rect(*scene_entity(*lib, "frontend_test", "BlinkButton").ui);
    const int bx = static_cast<int>(button.x + button.w / 2),
              by = static_cast<int>(button.y + button.h / 2);

    const file_source source(k_assets);
    session_options o;
    o.scene = "frontend_test";
    o.assets = &source;
    o.record_file = (dir / "input.txt").string();
    o.fixed_steps = true;
    o.max_updates = 90;
    o.sound = false;
    o.observers = {&trace};
    o.open_url = [](const char*) { return 0; };
    o.before_events = [&](int u) {
        switch (u) {
            case 3:  // a tap between two polls
                key(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D);
                key(SDL_KEYUP, SDLK_d, SDL_SCANCODE_D);
                break;
            case 6:
                key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT);
                break;
            case 20:
                key(SDL_KEYUP, SDLK_LEFT, SDL_SCANCODE_LEFT);
                break;
            case 10:
                click(SDL_MOUSEBUTTONDOWN, bx, by);
                break;
            case 12:
                click(SDL_MOUSEBUTTONUP, bx, by);
                break;
            case 30:
                finger(SDL_FINGERDOWN, 0.2f, 0.7f);
                break;
            case 45:
                finger(SDL_FINGERUP, 0.26f, 0.7f);
                break;
            case 50:
                click(SDL_MOUSEBUTTONDOWN, bx, by, SDL_TOUCH_MOUSEID);
                break;  // made from a touch: not the mouse
            case 51:
                click(SDL_MOUSEBUTTONUP, bx, by, SDL_TOUCH_MOUSEID);
                break;
            case 60:  // a click between two polls
                click(SDL_MOUSEBUTTONDOWN, bx, by);
                click(SDL_MOUSEBUTTONUP, bx, by);
                break;
            case 65:
                key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
                break;
            case 70:
                key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
                break;  // pause: "a" is let go
            case 75:
                key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
                break;  // resume
            default:
                if (u > 30 && u < 45)
                    finger(SDL_FINGERMOTION, 0.2f + 0.004f * static_cast<float>(u - 30), 0.7f);
        }
    };
    std::uint64_t frames = 0;
    {
        session s(w, o, std::cerr);
        EXPECT_EQ(s.run(), 0);
        frames = s.frames_run();
    }
    trace.end(frames);
    std::ofstream(dir / "live.txt") << trace_text.str();

    // The recording watched in the window (kairon play --replay): the player's keys pause it,
    // speed it up and slow it down, and never reach its world.
    const input_script script = read_recording(o.record_file);
    ASSERT_TRUE(script.header.frames.has_value());
    std::ostringstream watched_text;
    std::unique_ptr<app::trace_writer> watched;
    session_options r;
    r.scene = "frontend_card";  // where it was started from
    r.assets = &source;
    r.fixed_steps = true;
    r.max_updates = 400;
    r.sound = false;
    r.open_url = o.open_url;
    r.replay = script;
    r.on_replay_world = [&](world& rw) {
        watched = std::make_unique<app::trace_writer>(rw, watched_text, false);
        rw.add_observer(watched.get());
    };
    r.on_replay_world_end = [&](world&) {
        if (watched) watched->end(*script.header.frames);
    };
    int last_update = 0;
    r.before_events = [&](int u) {
        last_update = u;
        if (u == 5) key(SDL_KEYDOWN, SDLK_4, SDL_SCANCODE_4);
        if (u == 8) key(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE);  // paused for 4 updates
        if (u == 12) key(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE);
        if (u == 14) key(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D);  // not the replay's
        if (u == 20) click(SDL_MOUSEBUTTONDOWN, bx, by);
        if (u == 21) click(SDL_MOUSEBUTTONUP, bx, by);  // pauses it for 3 updates
        if (u == 24) click(SDL_MOUSEBUTTONUP, bx, by);
    };
    {
        session s(w, r, std::cerr);
        EXPECT_EQ(s.run(), 0);
        EXPECT_EQ(s.frames_run(), 0u) << "the player's world waits under a replay";
    }
    ASSERT_TRUE(watched);
    std::ofstream(dir / "watched.txt") << watched_text.str();
    std::ofstream(dir / "watched_updates.txt") << last_update + 1;
}

TEST(frontend_window, a_recorded_session_replays_to_the_same_trace) {
    SKIP_WITHOUT_XVFB();
    const fs::path dir = fresh_dir("record");
    const int rc = run_session_under_xvfb("DISABLED_recorded_session", dir, 90);
    ASSERT_EQ(rc, 0) << read_text(dir / "out.txt") << read_text(dir / "err.txt");
    const std::string live = read_text(dir / "live.txt");
    const std::string input = read_text(dir / "input.txt");
    ASSERT_FALSE(live.empty()) << read_text(dir / "out.txt");

    const auto end = live.rfind("\tend\t-\t");
    ASSERT_NE(end, std::string::npos);
    const int frames = std::stoi(live.substr(end + 7));
    EXPECT_EQ(frames, 85);  // 90 updates, 5 of them paused

    app::sim_options s;
    s.assets_dir = k_assets;
    s.scene = "frontend_test";
    s.input_file = (dir / "input.txt").string();
    s.seconds = frames / 60.0;
    std::ostringstream replay, errors;
    ASSERT_EQ(app::run_sim(s, replay, errors), 0) << errors.str();
    EXPECT_EQ(replay.str(), live);

    // The recording names its scene and length: sim needs nothing else, and watching it in the
    // window gives the same trace, to its end (85 frames, 4 + 3 updates paused).
    app::sim_options bare;
    bare.assets_dir = k_assets;
    bare.input_file = s.input_file;
    bare.seconds_given = bare.seed_given = bare.frame_time_given = false;
    std::ostringstream bare_trace;
    ASSERT_EQ(app::run_sim(bare, bare_trace, errors), 0) << errors.str();
    EXPECT_EQ(bare_trace.str(), live);
    EXPECT_EQ(read_text(dir / "watched.txt"), live);
    EXPECT_EQ(read_text(dir / "watched_updates.txt"), "92")
        << "ended by itself, with its recording";

    // The two real clicks pressed the button; the mouse event made from a touch did not.
    std::size_t chimes = 0;
    for (std::size_t at = live.find("\tsound\tBeacon\tplay 0"); at != std::string::npos;
         at = live.find("\tsound\tBeacon\tplay 0", at + 1))
        ++chimes;
    EXPECT_EQ(chimes, 2u) << live;
    EXPECT_NE(live.find("\tanim\tBeacon\tlit"), std::string::npos);

    // The tap between two polls went in whole, press and release in the same frame.
    const auto down = input.find(" key down d\n"), up = input.find(" key up d\n");
    ASSERT_NE(down, std::string::npos) << input;
    ASSERT_NE(up, std::string::npos) << input;
    const auto time_of = [&](std::size_t at) {
        return input.substr(input.rfind('\n', at) + 1, at - input.rfind('\n', at) - 1);
    };
    EXPECT_EQ(time_of(down), time_of(up));
    EXPECT_NE(input.find(" key up a\n"), std::string::npos) << "the pause lets go of held keys";
    EXPECT_NE(input.find(" touch began 0 256.000 216.000\n"), std::string::npos) << input;
    EXPECT_NE(input.find(" joystick "), std::string::npos) << input;
    if (!HasFailure()) fs::remove_all(dir);
}

// A font file of garbage: the window says so in one line and draws the title card's name (in
// the bold face) in the regular face instead, its pale yellow letters on the band's grey.
TEST(frontend_window, a_font_file_of_garbage_gives_one_line_and_the_text_still_shows) {
    SKIP_WITHOUT_XVFB();
    const fs::path dir = fresh_dir("garbage-font");
    const fs::path assets = dir / "assets";
    fs::copy(k_assets, assets, fs::copy_options::recursive);
    fs::remove(assets / "fonts/DejaVuSans-Bold.ttf");
    std::ofstream(assets / "fonts/DejaVuSans-Bold.ttf", std::ios::binary)
        << std::string(60000, '\x5a');
    const int rc = run_under_xvfb(
        {KAIRON_BINARY, "play", "--assets", assets.string(), "--scene", "frontend_card",
         "--screenshot", (dir / "card.png").string(), "--frames", "40"},
        dir, 60);
    const std::string err = read_text(dir / "err.txt");
    ASSERT_EQ(rc, 0) << err;
    // The program's own lines (a sanitized build adds a report of its suppressions).
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("kairon: ")) lines.push_back(line);
    EXPECT_EQ(lines, std::vector<std::string>{
                         "kairon: " + assets.string() +
                         "/fonts/DejaVuSans-Bold.ttf:/: cannot open the font (Couldn't load font "
                         "file); its text is drawn in fonts/DejaVuSans.ttf"});
    const picture card = read_picture(dir / "card.png");
    ASSERT_NE(card.s, nullptr) << SDL_GetError();
    int letters = 0;
    for (int y = 184; y < 272; ++y)
        for (int x = 440; x < 840; ++x) {
            const SDL_Color c = card.at(static_cast<float>(x), static_cast<float>(y));
            letters += c.r > 200 && c.g > 180 && c.b < 200 ? 1 : 0;
        }
    EXPECT_GT(letters, 200);
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace kairon::frontend
