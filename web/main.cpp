// The page's program: the game in the browser. The browser drives it: each animation frame
// runs one update of the play session (emscripten_set_main_loop), which never blocks or waits.
// The page has packed the assets at /assets, and has mounted the browser's storage on SDL's
// preference folder (under /libsdl) before main runs.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "ads/adsmanager.h"
#include "app/sim.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "frontend/platform/rwops_source.h"
#include "frontend/platform/storage.h"
#include "frontend/render/screen.h"
#include "frontend/session.h"
#include "game/catalogue.h"

// The page opens the address: inside the tap's activation where the browser still counts it,
// else on the next tap (pop-up blockers allow nothing else).
EM_JS(void, kairon_page_open_url, (const char* address),
      { Module.kaironOpenUrl(UTF8ToString(address)); });
// Told once, when the first picture is on the canvas.
EM_JS(void, kairon_page_first_frame, (), {
    if (Module.kaironFirstFrame) Module.kaironFirstFrame();
});

namespace {

using namespace kairon;

// What the page (and its tests) may ask of the running game: the scene, and where the player's
// fighter is and what it does.
class watch : public world_observer {
public:
    std::string fighter_anim;
    std::string fighter_states;  // every state the fighter has started in this scene, once each

    void on_anim(const entity& e, std::string_view state) override {
        if (e.name() != "Kairon") return;
        fighter_anim = state;
        if (("," + fighter_states + ",").find("," + fighter_anim + ",") == std::string::npos)
            fighter_states += (fighter_states.empty() ? "" : ",") + fighter_anim;
    }
    void on_scene(std::string_view, int) override {
        fighter_anim.clear();
        fighter_states.clear();
    }
};

struct web_game {
    std::unique_ptr<frontend::video_system> video;
    frontend::rwops_source source{"/assets/"};  // through SDL, as the desktop window reads
    std::unique_ptr<frontend::folder_storage> store;
    std::unique_ptr<asset_library> assets;
    std::unique_ptr<world> w;
    std::unique_ptr<ads::adsmanager> ads_manager;
    watch seen;
    std::unique_ptr<frontend::session> s;
    bool first_frame = false;
    std::uint64_t updates = 0;
    std::string status;
};

web_game* g_game = nullptr;

void step() {
    web_game& gm = *g_game;
    if (!gm.s->update()) {
        emscripten_cancel_main_loop();
        std::cerr << "kairon: the game has ended\n";
        return;
    }
    ++gm.updates;
    if (!gm.first_frame) {
        gm.first_frame = true;
        kairon_page_first_frame();
    }
}

std::string json_text(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

}  // namespace

// The game's state as JSON, for the page and its tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kairon_web_status() {
    if (!g_game || !g_game->s) return "{}";
    web_game& gm = *g_game;
    std::string s = "{\"scene\":" + json_text(gm.w->scene_name()) +
                    ",\"frames\":" + std::to_string(gm.s->frames_run()) +
                    ",\"updates\":" + std::to_string(gm.updates) +
                    ",\"time\":" + std::to_string(gm.w->time()) +
                    ",\"fps\":" + std::to_string(gm.s->times().fps) +
                    ",\"frame_ms\":" + std::to_string(gm.s->times().frame_ms) +
                    ",\"draw_ms\":" + std::to_string(gm.s->times().draw_ms) +
                    ",\"first_frame_ms\":" + std::to_string(gm.s->first_frame_ms()) +
                    ",\"renderer\":" + json_text(gm.s->window().renderer_name()) +
                    ",\"batches\":" + std::to_string(gm.s->window().paint().batches()) +
                    ",\"triangles\":" + std::to_string(gm.s->window().paint().triangles_sent());
    if (auto k = gm.w->find("Kairon")) {
        const vec3 p = k->position();
        s += ",\"fighter\":{\"x\":" + std::to_string(p.x) + ",\"y\":" + std::to_string(p.y) +
             ",\"anim\":" + json_text(gm.seen.fighter_anim) +
             ",\"states\":" + json_text(gm.seen.fighter_states) + "}";
    }
    s += "}";
    gm.status = std::move(s);
    return gm.status.c_str();
}

int main() {
    // WebGL through SDL's OpenGL ES 2 renderer, at the canvas's device pixels.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // SDL stops batching when the driver is named; batched, a frame is one vertex upload and
    // a few draws instead of an upload and a draw for every call.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    auto* gm = new web_game;  // lives as long as the page
    gm->video = std::make_unique<frontend::video_system>();
    if (!gm->video->ok()) {
        std::cerr << "kairon: no display (" << gm->video->problem() << ")\n";
        return 1;
    }
    // The picture is drawn in order, without a depth test: no depth buffer to clear and keep.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    try {
        gm->assets = load_assets(gm->source, game::game_catalogue());
    } catch (const load_error& e) {
        std::cerr << "kairon: " << e.what() << '\n';
        return 2;
    }
    gm->w = std::make_unique<world>(*gm->assets, game::game_catalogue(), 1);
    gm->ads_manager = app::hold_ads_manager(*gm->assets, *gm->w, std::cerr);
    if (!gm->ads_manager) return 2;

    frontend::session_options so;
    so.scene = gm->assets->project.entry_scene;
    so.assets = &gm->source;
    if (const auto folder = frontend::preference_folder(); !folder.empty())
        gm->store = std::make_unique<frontend::folder_storage>(folder);
    else
        std::cerr << "kairon: no preference folder (" << SDL_GetError()
                  << "); settings and progress are not kept\n";
    so.store = gm->store.get();
    so.vsync = false;             // the animation frames are the refresh
    so.wait_for_refresh = false;  // the browser calls again at the next one
    so.quit_to_title = true;      // a page cannot close itself
    so.sound_after_first_picture = true;
    so.open_url = [](const char* address) {
        kairon_page_open_url(address);
        return 0;
    };
    so.observers.push_back(&gm->seen);
    try {
        gm->s = std::make_unique<frontend::session>(*gm->w, so, std::cerr);
    } catch (const std::runtime_error& e) {
        std::cerr << "kairon: " << e.what() << '\n';
        return 1;
    }
    g_game = gm;
    emscripten_set_main_loop(step, 0, 0);
    return 0;
}
