// The app's life as SDL reports it on a phone, pushed on the desktop: the background stops
// the game and its sound and writes what is kept, coming back opens the pause menu, the end
// writes everything; the back key pauses, goes back in the menu and quits on the title. The
// window is SDL's dummy video driver with the dummy audio device, so no display is needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "engine/scene_loader.h"
#include "frontend/dummy_drivers.h"
#include "frontend/platform/settings.h"
#include "frontend/platform/storage.h"
#include "frontend/session.h"
#include "game/catalogue.h"

namespace kairon::frontend {
namespace {

const std::string k_assets = std::string(KAIRON_TEST_DATA) + "/assets";
constexpr int k_back = -1;  // the row's "event" for a press of the back key

struct row {
    const char* what;
    const char* scene;                        // "frontend_test" is the title (the entry scene)
    std::vector<std::pair<int, int>> events;  // at update, SDL event type (or k_back)
    // After 8 updates (or the end):
    bool running;
    bool background;
    bool menu_open;
    std::uint64_t frames;
    bool sound;
    bool written;  // settings and progress in the store
};

TEST(lifecycle, app_events_and_the_back_key) {
    dummy_drivers env;
    video_system video;
    ASSERT_TRUE(video.ok()) << video.problem();
    const file_source source(k_assets);
    const auto lib = load_assets(source, game::game_catalogue());
    const int bg = SDL_APP_WILLENTERBACKGROUND, bg2 = SDL_APP_DIDENTERBACKGROUND,
              fg = SDL_APP_WILLENTERFOREGROUND, fg2 = SDL_APP_DIDENTERFOREGROUND;
    const std::vector<row> rows{
        {"nothing happens", "frontend_busy", {}, true, false, false, 8, true, false},
        {"to the background",
         "frontend_busy",
         {{2, bg}, {2, bg2}},
         true,
         true,
         false,
         2,
         false,
         true},
        {"and back",
         "frontend_busy",
         {{2, bg}, {2, bg2}, {5, fg}, {5, fg2}},
         true,
         false,
         true,
         2,
         true,
         true},
        {"and back to the title",
         "frontend_test",
         {{2, bg}, {2, bg2}, {5, fg}, {5, fg2}},
         true,
         false,
         false,
         5,
         true,
         true},
        {"low memory",
         "frontend_busy",
         {{2, SDL_APP_LOWMEMORY}},
         true,
         false,
         false,
         8,
         true,
         false},
        {"terminating",
         "frontend_busy",
         {{2, SDL_APP_TERMINATING}},
         false,
         false,
         false,
         2,
         true,
         true},
        {"back in a scene", "frontend_busy", {{2, k_back}}, true, false, true, 2, true, false},
        {"back twice: the menu goes back",
         "frontend_busy",
         {{2, k_back}, {4, k_back}},
         true,
         false,
         false,
         6,
         true,
         false},
        {"back on the title", "frontend_test", {{2, k_back}}, false, false, false, 2, true, true},
    };
    for (const row& r : rows) {
        world w(*lib, game::game_catalogue(), 1);
        memory_storage store;
        session_options o;
        o.scene = r.scene;
        o.assets = &source;
        o.store = &store;
        o.fixed_steps = true;
        o.open_url = [](const char*) { return 0; };
        o.before_events = [&](int u) {
            for (const auto& [at, type] : r.events) {
                if (at != u) continue;
                SDL_Event e{};
                if (type == k_back) {
                    e.type = SDL_KEYDOWN;
                    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
                    e.key.keysym.sym = SDLK_AC_BACK;
                    SDL_PushEvent(&e);
                    e.type = SDL_KEYUP;
                } else {
                    e.type = static_cast<Uint32>(type);
                }
                SDL_PushEvent(&e);
            }
        };
        session s(w, o, std::cerr);
        store.files.clear();  // what the start wrote, if anything
        int updates = 0;
        while (updates < 8 && s.update()) ++updates;
        const bool running = updates == 8;
        EXPECT_EQ(running, r.running) << r.what;
        EXPECT_EQ(s.in_background(), r.background) << r.what;
        EXPECT_EQ(s.menu().is_open(), r.menu_open) << r.what;
        EXPECT_EQ(s.frames_run(), r.frames) << r.what;
        ASSERT_TRUE(s.audio() && s.audio()->ok()) << "the dummy audio device opens";
        EXPECT_EQ(s.audio()->playing(), r.sound) << r.what;
        EXPECT_EQ(store.files.size(), r.written ? 2u : 0u) << r.what;
    }
}

// The browser opens the sound once the first picture is up: from then on the session sounds
// as one that opened it at the start, the scene's music included.
TEST(lifecycle, the_sound_opened_after_the_first_picture_plays_the_scene_music) {
    dummy_drivers env;
    video_system video;
    ASSERT_TRUE(video.ok()) << video.problem();
    const file_source source(KAIRON_SOURCE_ASSETS);
    const auto lib = load_assets(source, game::game_catalogue());
    int track[2] = {-2, -2};
    for (const bool later : {false, true}) {
        world w(*lib, game::game_catalogue(), 1);
        session_options o;
        o.scene = "level_02";
        o.assets = &source;
        o.fixed_steps = true;
        o.open_url = [](const char*) { return 0; };
        o.sound_after_first_picture = later;
        session s(w, o, std::cerr);
        EXPECT_EQ(s.audio() == nullptr, later);
        ASSERT_TRUE(s.update());
        EXPECT_EQ(s.audio() == nullptr, later) << "the update that shows the first picture";
        ASSERT_TRUE(s.update());
        ASSERT_TRUE(s.audio() && s.audio()->ok()) << "the dummy audio device opens";
        // The audio thread takes the track at its next buffer.
        for (int i = 0; i < 200 && s.audio()->music().playing() < 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        track[later] = s.audio()->music().playing();
        EXPECT_TRUE(s.update());
    }
    EXPECT_GE(track[0], 0) << "level_02 has music";
    EXPECT_EQ(track[1], track[0]);
}

// On a phone the background events are sent from Android's UI thread while the game's thread
// is held (its queue is read only when the app comes back): what is kept must be written as
// the event is sent, before the game's thread polls for it.
TEST(lifecycle, the_background_save_is_written_as_the_event_is_sent) {
    dummy_drivers env;
    video_system video;
    ASSERT_TRUE(video.ok()) << video.problem();
    const file_source source(k_assets);
    const auto lib = load_assets(source, game::game_catalogue());
    world w(*lib, game::game_catalogue(), 1);
    memory_storage store;
    settings mine;
    mine.music_volume = 0.25f;  // not the default, so the copy written is seen to be the session's
    store.files[k_settings_file] = format_settings(mine);
    session_options o;
    o.scene = "frontend_busy";
    o.assets = &source;
    o.store = &store;
    o.fixed_steps = true;
    o.sound = false;
    o.open_url = [](const char*) { return 0; };
    std::map<std::string, std::string> written;  // as the sender saw it once the push returned
    o.before_events = [&](int u) {
        if (u != 3) return;
        store.files.clear();
        std::thread([] {
            SDL_Event e{};
            e.type = SDL_APP_WILLENTERBACKGROUND;
            SDL_PushEvent(&e);
        }).join();
        written = store.files;
    };
    session s(w, o, std::cerr);
    for (int u = 0; u < 5 && s.update(); ++u) {
    }
    EXPECT_TRUE(s.in_background()) << "the game's thread still hears it, later";
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[k_settings_file], format_settings(mine));
    EXPECT_EQ(written[k_progress_file], format_progress(s.player_progress()));
}

}  // namespace
}  // namespace kairon::frontend
