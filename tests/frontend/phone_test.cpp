// The window as a phone: every button at least 48 dp, the pause button, the vibrator. The
// window is SDL's dummy video driver with the dummy audio device, so no display is needed;
// the phone's window is the one `kairon play --phone` opens on a 1280x720 desktop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/trace.h"
#include "engine/scene_loader.h"
#include "frontend/dummy_drivers.h"
#include "frontend/input/touch_size.h"
#include "frontend/platform/settings.h"
#include "frontend/platform/storage.h"
#include "frontend/session.h"
#include "frontend/ui/hud_view.h"
#include "frontend/ui/pause_menu.h"
#include "game/catalogue.h"

namespace kairon::frontend {
namespace {

namespace fs = std::filesystem;
const std::string k_assets = std::string(KAIRON_TEST_DATA) + "/assets";

TEST(touch_size, the_least_button_is_48_dp_in_grid_pixels) {
    const struct {
        const char* what;
        float dpi, window_w, window_h, least;
    } rows[] = {
        {"no DPI reported: 160, one dp a pixel", 0, 1280, 720, 48},
        {"an unlikely DPI: the same", 5, 1280, 720, 48},
        {"a 96 dpi monitor", 96, 1280, 720, 28.8f},
        {"a 2400x1080 phone of density 420", 420, 2400, 1080, 84},
        {"the same phone scaled to a 1280x720 desktop", 224, 1280, 576, 84},
        {"a small window: the grid shrinks, the finger does not", 160, 640, 360, 96},
    };
    for (const auto& r : rows)
        EXPECT_NEAR(min_button_size(r.dpi, r.window_w, r.window_h), r.least, 0.01f) << r.what;

    const struct {
        int desktop_w, desktop_h, width, height;
        float dpi;
    } fits[] = {
        {1280, 720, 1280, 576, 224},  // as wide as the desktop
        {1920, 900, 1920, 864, 336},  // a short usable area: still the width decides
        {1500, 600, 1333, 600, 233.3f},
        {3840, 2160, 2400, 1080, 420},  // never larger than the phone
        {0, 0, 2400, 1080, 420},        // no desktop reported
    };
    for (const auto& f : fits) {
        const phone_window p = fit_phone_window(f.desktop_w, f.desktop_h);
        EXPECT_EQ(p.width, f.width) << f.desktop_w << "x" << f.desktop_h;
        EXPECT_EQ(p.height, f.height) << f.desktop_w << "x" << f.desktop_h;
        EXPECT_NEAR(p.dpi, f.dpi, 0.1f) << f.desktop_w << "x" << f.desktop_h;
    }
}

session_options phone_options(const asset_source& source, const std::string& scene) {
    const phone_window p = fit_phone_window(1280, 720);
    session_options o;
    o.scene = scene;
    o.assets = &source;
    o.fixed_steps = true;
    o.sound = false;
    o.open_url = [](const char*) { return 0; };
    o.window_width = p.width;
    o.window_height = p.height;
    o.dpi = p.dpi;
    o.dpi_follows_window = true;
    o.touch_first = true;
    o.vibrator = [](Uint32) {};
    return o;
}

void expect_finger_sized(const std::vector<SDL_FRect>& buttons, float least, const char* where) {
    ASSERT_FALSE(buttons.empty()) << where;
    for (const SDL_FRect& b : buttons) {
        EXPECT_GE(b.w, least - 0.01f) << where << " at " << b.x << ", " << b.y;
        EXPECT_GE(b.h, least - 0.01f) << where << " at " << b.x << ", " << b.y;
    }
}

TEST(phone_window, every_button_is_at_least_48_dp) {
    dummy_drivers env;
    video_system video;
    ASSERT_TRUE(video.ok()) << video.problem();
    const file_source source(KAIRON_SOURCE_ASSETS);
    const auto lib = load_assets(source, game::game_catalogue());
    world w(*lib, game::game_catalogue(), 1);
    // Every campaign scene reached: the title shows all its buttons, the scene select all
    // scenes.
    memory_storage store;
    std::string reached = "{\"reached\": {";
    for (const char* campaign : {"story", "super"}) {
        reached +=
            std::string(campaign == std::string("super") ? ", " : "") + "\"" + campaign + "\": [";
        bool first = true;
        for (const auto& [name, scene] : lib->scenes)
            if (scene->campaign == campaign) {
                reached += (first ? "\"" : ", \"") + name + "\"";
                first = false;
            }
        reached += "]";
    }
    store.files[k_progress_file] = reached + "}, \"last\": \"story\"}";
    session_options o = phone_options(source, "title");
    o.store = &store;
    session s(w, o, std::cerr);
    const float least = s.least_button();
    EXPECT_NEAR(least, 84, 0.01f);
    ASSERT_TRUE(s.update());
    // The title's own buttons (Story, Super, the link) and the window's (Continue, Scenes,
    // Settings, How to play, Credits).
    const auto title = s.buttons_drawn();
    EXPECT_EQ(title.size(), 8u);
    expect_finger_sized(title, least, "title");

    // Each page of the menu, laid out for that finger, inside the grid and not overlapping.
    pause_menu menu;
    settings st;
    progress pr = load_progress(store, *lib, std::cerr);
    menu.attach(&st, &pr, lib.get());
    menu.set_least_size(least);
    menu.set_touch_first(true);
    for (const auto page :
         {pause_menu::page::pause, pause_menu::page::settings, pause_menu::page::controls,
          pause_menu::page::how_to_play, pause_menu::page::credits, pause_menu::page::scenes}) {
        menu.open(page);
        std::vector<SDL_FRect> items;
        for (int i = 0; i < menu.items(); ++i) items.push_back(menu.item_rect(i));
        const std::string where = "menu page " + std::to_string(static_cast<int>(page));
        expect_finger_sized(items, least, where.c_str());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const SDL_FRect& a = items[i];
            EXPECT_GE(a.x, 0) << where;
            EXPECT_GE(a.y, 0) << where;
            EXPECT_LE(a.x + a.w, k_logical_width) << where;
            EXPECT_LE(a.y + a.h, k_logical_height) << where;
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const SDL_FRect& b = items[j];
                EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
                             b.y < a.y + a.h)
                    << where << ": items " << i << " and " << j << " overlap";
            }
        }
    }
    EXPECT_GE(menu.items(), 16) << "every campaign scene and Back";

    // The phone's window made smaller is a smaller picture of the same phone: the same layout.
    SDL_SetWindowSize(s.window().window(), 640, 288);
    ASSERT_TRUE(s.update());
    EXPECT_NEAR(s.least_button(), 84, 0.01f);
}

// A tap on the pause button opens the menu and never reaches the game; beside it, or on the
// title (which has no pause button), it is the game's touch.
TEST(phone_window, a_tap_on_the_pause_button_opens_the_menu) {
    dummy_drivers env;
    video_system video;
    ASSERT_TRUE(video.ok()) << video.problem();
    const file_source source(k_assets);
    const auto lib = load_assets(source, game::game_catalogue());
    enum class how { mouse, finger, mouse_off_the_button };
    const struct {
        const char* what;
        const char* scene;
        how input;
        float dx;  // from the button's centre, grid pixels
        bool menu_open, touch_fed;
    } rows[] = {
        {"the mouse, on the button", "frontend_busy", how::mouse, 0, true, false},
        {"a finger, on the button", "frontend_busy", how::finger, 0, true, false},
        {"a finger near its edge", "frontend_busy", how::finger, 38, true, false},
        {"pressed on it, let go off it", "frontend_busy", how::mouse_off_the_button, 0, false,
         false},
        {"beside it", "frontend_busy", how::mouse, -60, false, true},
        {"the same spot on the title", "frontend_test", how::mouse, 0, false, true},
    };
    const fs::path dir = fs::temp_directory_path() / ("kairon-pause-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        world w(*lib, game::game_catalogue(), 1);
        session_options o = phone_options(source, r.scene);
        o.record_file = (dir / "input.txt").string();
        fs::remove(o.record_file);
        // Where the button is in a scene, in window points: the grid is 0.8 of a point a pixel,
        // 128 points in from the left.
        const SDL_FRect b = pause_button_rect(output_in_design(1280, 576), 84);
        const float gx = b.x + b.w / 2 + r.dx, gy = b.y + b.h / 2;
        const float wx = gx * 0.8f + 128, wy = gy * 0.8f;
        o.before_events = [&](int u) {
            SDL_Event e{};
            if (u != 2 && u != 3) return;
            const bool down = u == 2;
            if (r.input == how::finger) {
                e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
                e.tfinger.touchId = 1;
                e.tfinger.fingerId = 4;
                e.tfinger.x = wx / 1280;
                e.tfinger.y = wy / 576;
            } else {
                e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = static_cast<int>(wx);
                e.button.y =
                    static_cast<int>(!down && r.input == how::mouse_off_the_button ? wy + 200 : wy);
            }
            SDL_PushEvent(&e);
        };
        {
            session s(w, o, std::cerr);
            for (int u = 0; u < 6 && s.update(); ++u) {
            }
            EXPECT_EQ(s.menu().is_open(), r.menu_open);
            if (r.scene == std::string("frontend_busy")) {
                EXPECT_TRUE(s.pause_button_shown() || s.menu().is_open());
                EXPECT_NEAR(s.pause_button().x, b.x, 0.01f);
                EXPECT_NEAR(s.pause_button().w, 84, 0.01f);
            }
        }
        std::ifstream in(dir / "input.txt");
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find("touch began") != std::string::npos, r.touch_fed) << text.str();
    }
    fs::remove_all(dir);
}

// The game reports a vibration (the trace's "vibrate" line): the phone's vibrator plays it
// when the setting is on and never when it is off. The test scene's beacon vibrates on its
// third blink, and its button makes it blink.
TEST(phone_window, the_vibrator_follows_what_the_game_reports_and_the_setting) {
    dummy_drivers env;
    video_system video;
    ASSERT_TRUE(video.ok()) << video.problem();
    const file_source source(k_assets);
    const auto lib = load_assets(source, game::game_catalogue());
    const SDL_FRect button = [&] {
        for (const auto& e : lib->scenes.at("frontend_test")->entities)
            if (e.name == "BlinkButton") return logical_rect(*e.ui);
        return SDL_FRect{};
    }();
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "vibration on" : "vibration off");
        world w(*lib, game::game_catalogue(), 1);
        std::ostringstream trace_text;
        app::trace_writer trace(w, trace_text, false);
        memory_storage store;
        store.files[k_settings_file] = on ? "{\"vibration\": true}" : "{\"vibration\": false}";
        session_options o = phone_options(source, "frontend_test");
        o.window_width = 1280;
        o.window_height = 720;
        o.store = &store;
        o.observers = {&trace};
        std::vector<Uint32> played;
        o.vibrator = [&](Uint32 ms) { played.push_back(ms); };
        o.before_events = [&](int u) {
            if (u < 2 || u > 7) return;
            SDL_Event e{};
            e.type = u % 2 == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(button.x + button.w / 2);
            e.button.y = static_cast<int>(button.y + button.h / 2);
            SDL_PushEvent(&e);
        };
        {
            session s(w, o, std::cerr);
            for (int u = 0; u < 12 && s.update(); ++u) {
            }
        }
        const std::string t = trace_text.str();
        ASSERT_NE(t.find("\tvibrate\t"), std::string::npos) << "the beacon did not vibrate";
        EXPECT_EQ(played,
                  on ? std::vector<Uint32>{controllers::k_rumble_ms} : std::vector<Uint32>{});
    }
}

}  // namespace
}  // namespace kairon::frontend
