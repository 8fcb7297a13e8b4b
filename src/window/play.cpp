/*
 * Turns the play options into a session: it loads the game, checks the options against it, then
 * asks for a display and passes a filled session_options to run_session. Bad options and files end
 * with status 2 before the video system starts, except the record file, which is tried only once
 * there is a display. Without a display, a screenshot or a replay ends with status 1, and the
 * headless demo's status is returned otherwise.
 */
#include "window/play.h"

#include <cmath>
#include <exception>
#include <fstream>

#include "app/demo.h"
#include "app/sim.h"
#include "engine/error_text.h"
#include "engine/input_script.h"
#include "frontend/input/touch_size.h"
#include "frontend/platform/rwops_source.h"
#include "frontend/render/image_file.h"
#include "frontend/render/screen.h"
#include "frontend/replay/best_runs.h"
#include "window/session_entry.h"

namespace kairon::app {
int run_play(const play_options& o, std::ostream& out, std::ostream& err) {
    // The range counts only with a screenshot: 1 and 1000000 pass, 0 and 1000001 end with status
    // 2.
    if (!o.screenshot_file.empty() && (o.frames < 1 || o.frames > 1000000)) {
        err << "kairon: --frames must be a whole number within 1..1000000\n";
        return 2;
    }
    // The window reads through SDL, as it does inside an APK.
    const frontend::rwops_source source(o.assets_dir + "/");
    const std::optional<loaded_game> game = load_window_game(source, err);
    if (!game) return 2;
    // Both are borrowed from game, which lives until this function returns and so outlasts the
    // session.
    const asset_library* assets = game->assets.get();
    const std::string& build = game->build;
    const std::string scene = o.scene.empty() ? assets->project.entry_scene : o.scene;
    if (!assets->scenes.count(scene)) {
        err << "kairon: no scene named \"" << one_line(scene, 200)
            << "\" (kairon scenes lists them)\n";
        return 2;
    }

    // A recording the user names is read with the guards of every file from outside (a regular
    // file, a size cap, one line when it will not do) and checked before a window opens.
    std::optional<input_script> replay;
    if (!o.replay_file.empty()) {
        std::string why;
        const plain_file f = read_plain(o.replay_file, k_max_script_bytes);
        if (f.status != plain_file::outcome::read) {
            // A missing file gets fixed words here; for other failures the reader's own reason in
            // f.why is printed.
            err << "kairon: " << o.replay_file << ": "
                << (f.status == plain_file::outcome::missing ? "no such file" : f.why) << '\n';
            return 2;
        }
        replay = frontend::check_recording(f.bytes, o.replay_file, build, *assets, why);
        if (!replay) {
            err << "kairon: " << why << '\n';
            return 2;
        }
    }
    // The format comes from the file name, so an unusable name is refused before anything is
    // rendered.
    if (!o.screenshot_file.empty() &&
        frontend::format_for(o.screenshot_file) == frontend::image_format::unknown) {
        err << "kairon: " << o.screenshot_file << ": a screenshot is a .png or a .bmp file\n";
        return 2;
    }
    frontend::video_system video;
    if (video.ok()) {
        // Append mode tests that the file can be written without emptying one that is already
        // there; a file that does not exist is created.
        if (!o.record_file.empty() && !std::ofstream(o.record_file, std::ios::app)) {
            err << "kairon: " << o.record_file << ": cannot write the file\n";
            return 2;
        }
        frontend::session_options so;
        so.scene = scene;
        so.assets = &source;
        so.fullscreen = o.fullscreen;
        so.record_file = o.record_file;
        so.screenshot_file = o.screenshot_file;
        so.screenshot_frames = o.frames;
        so.fixed_steps = !o.screenshot_file.empty();
        so.build = build;
        so.replay = std::move(replay);
        if (o.phone) {
            const frontend::phone_window phone = frontend::fit_phone_window();
            so.window_width = phone.width;
            so.window_height = phone.height;
            so.dpi = phone.dpi;
            so.dpi_follows_window = true;
            so.touch_first = true;
        }
        // A screenshot shows the game as it ships, whatever this machine's player has set.
        return run_session(*assets, std::move(so), !o.fresh && o.screenshot_file.empty(), err);
    }
    // The demo could give neither a picture nor the replay, so these two requests fail with status
    // 1 instead of falling back to it.
    if (!o.screenshot_file.empty()) {
        err << "kairon: no display (" << video.problem() << "): cannot take a screenshot\n";
        return 1;
    }
    if (!o.replay_file.empty()) {
        err << "kairon: no display (" << video.problem()
            << "): cannot show the replay (kairon sim --input FILE plays it headless)\n";
        return 1;
    }
    err << "kairon: no display (" << video.problem() << "); running the headless demo instead\n";
    return run_headless_demo(o.assets_dir, out, err);
}

}  // namespace kairon::app
