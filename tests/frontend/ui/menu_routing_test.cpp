// The menu's way back, through the session's event router: Escape, the phone's back key and
// a controller's B each go back one page, to the page the current one was opened from; only
// the bottom page closes the menu. The window is SDL's dummy video driver, so no display is
// needed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene_loader.h"
#include "frontend/dummy_drivers.h"
#include "frontend/platform/settings.h"
#include "frontend/platform/storage.h"
#include "frontend/session.h"
#include "frontend/ui/pause_menu.h"
#include "game/catalogue.h"

namespace kairon::frontend {
namespace {

const std::string k_assets = std::string(KAIRON_TEST_DATA) + "/assets";

enum class press { escape, back_key, b_button, down, enter, o_key, back };

// One press as SDL reports it: a key goes down and comes up.
void push(press p, press back) {
    if (p == press::back) p = back;
    SDL_Event e{};
    if (p == press::b_button) {
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = SDL_CONTROLLER_BUTTON_B;
        SDL_PushEvent(&e);
        return;
    }
    SDL_Scancode sc = SDL_SCANCODE_UNKNOWN;
    switch (p) {
        case press::escape:
            sc = SDL_SCANCODE_ESCAPE;
            break;
        case press::back_key:
            sc = SDL_SCANCODE_AC_BACK;
            break;
        case press::down:
            sc = SDL_SCANCODE_DOWN;
            break;
        case press::enter:
            sc = SDL_SCANCODE_RETURN;
            break;
        case press::o_key:
            sc = SDL_SCANCODE_O;
            break;
        default:
            break;
    }
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e.type = SDL_KEYDOWN;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

TEST(menu_routing, each_back_key_goes_back_one_page) {
    dummy_drivers env;
    video_system video;
    ASSERT_TRUE(video.ok()) << video.problem();
    const file_source source(k_assets);
    const auto lib = load_assets(source, game::game_catalogue());
    using page = pause_menu::page;
    const struct {
        const char* what;
        const char* scene;  // "frontend_test" is the title
        std::vector<press> presses;
        bool open;  // after the presses
        page on;
        bool binding = false;
    } rows[] = {
        {"the pause page resumes",
         "frontend_busy",
         {press::escape, press::back},
         false,
         page::pause},
        {"Settings goes back to the pause page",
         "frontend_busy",
         {press::escape, press::down, press::enter, press::back},
         true,
         page::pause},
        {"Controls goes back to the pause page",
         "frontend_busy",
         {press::escape, press::down, press::down, press::enter, press::back},
         true,
         page::pause},
        {"then the pause page resumes",
         "frontend_busy",
         {press::escape, press::down, press::enter, press::back, press::back},
         false,
         page::pause},
        {"How to play goes back to the pause page",
         "frontend_busy",
         {press::escape, press::down, press::down, press::down, press::enter, press::back},
         true,
         page::pause},
        {"Credits goes back to the pause page",
         "frontend_busy",
         {press::escape, press::down, press::down, press::down, press::down, press::enter,
          press::back},
         true,
         page::pause},
        {"a key waiting to be bound is let go first",
         "frontend_busy",
         {press::escape, press::down, press::down, press::enter, press::enter, press::back},
         true,
         page::controls},
        {"Settings from the title closes the menu",
         "frontend_test",
         {press::o_key, press::back},
         false,
         page::pause},
        {"the pause page over the title: Settings goes back to it",
         "frontend_test",
         {press::escape, press::down, press::enter, press::back},
         true,
         page::pause},
    };
    for (const press back : {press::escape, press::back_key, press::b_button})
        for (const auto& r : rows) {
            const std::string what =
                std::string(r.what) + " (back: " + std::to_string(static_cast<int>(back)) + ")";
            world w(*lib, game::game_catalogue(), 1);
            memory_storage store;
            session_options o;
            o.scene = r.scene;
            o.assets = &source;
            o.store = &store;
            o.fixed_steps = true;
            o.sound = false;
            o.open_url = [](const char*) { return 0; };
            o.before_events = [&](int u) {
                if (u < static_cast<int>(r.presses.size()))
                    push(r.presses[static_cast<std::size_t>(u)], back);
            };
            session s(w, o, std::cerr);
            for (std::size_t u = 0; u <= r.presses.size(); ++u) ASSERT_TRUE(s.update()) << what;
            EXPECT_EQ(s.menu().is_open(), r.open) << what;
            if (r.open) {
                EXPECT_EQ(s.menu().current(), r.on) << what;
                EXPECT_EQ(s.menu().waiting_for_key(), r.binding) << what;
            }
            EXPECT_EQ(s.menu().depth(), r.open ? (r.on == page::pause ? 1 : 2) : 0) << what;
        }
}

// The scene select opens only from the title, over no other page: back from it closes the menu
// (the test project has no campaign to reach a scene of, so the menu is worked on its own).
TEST(menu_routing, a_bottom_page_resumes) {
    for (const auto first : {pause_menu::page::scenes, pause_menu::page::settings}) {
        pause_menu menu;
        std::vector<pause_menu::choice> chosen;
        menu.on_choice([&](pause_menu::choice c) { chosen.push_back(c); });
        menu.open(first);
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        EXPECT_TRUE(menu.take(e, {}));
        e.key.repeat = 1;  // held: no second page back
        EXPECT_TRUE(menu.take(e, {}));
        EXPECT_EQ(chosen, std::vector{pause_menu::choice::resume});
    }
}

// On the Controls page a key another action holds is refused, not swapped: the page says
// whose key it is and waits for another; a free key is taken.
TEST(menu_routing, a_key_another_action_holds_is_refused_on_the_controls_page) {
    const struct {
        const char* what;
        std::vector<SDL_Scancode> keys;  // pressed while left waits for its key
        std::string left, right;         // their keys after
        bool waiting;
    } rows[] = {
        {"right's key", {SDL_SCANCODE_D}, "A", "D", true},
        {"right's key, then a free one", {SDL_SCANCODE_D, SDL_SCANCODE_K}, "K", "D", false},
        {"its own key", {SDL_SCANCODE_A}, "A", "D", false},
        {"a free key", {SDL_SCANCODE_J}, "J", "D", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        settings s;
        pause_menu menu;
        menu.attach(&s, nullptr, nullptr);
        menu.open(pause_menu::page::controls);
        ASSERT_EQ(menu.label(menu.selected()).find("Run left"), 0u) << menu.label(menu.selected());
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        (void)menu.handle(e, {}, 1280, 720);
        ASSERT_TRUE(menu.waiting_for_key());
        for (const SDL_Scancode k : r.keys) {
            e.key.keysym.scancode = k;
            (void)menu.handle(e, {}, 1280, 720);
        }
        EXPECT_EQ(s.controls.at("left"), r.left);
        EXPECT_EQ(s.controls.at("right"), r.right);
        EXPECT_EQ(menu.waiting_for_key(), r.waiting);
    }
}

}  // namespace
}  // namespace kairon::frontend
