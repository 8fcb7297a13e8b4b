// kairon_window: the game in a window, the program `kairon play` runs (its arguments are those
// after `play`). It alone of the command line loads SDL.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/assets_path.h"
#include "app/command_line.h"
#include "window/play.h"

namespace {

int run(int argc, char** argv) {
    using namespace kairon::app;
    CLI::App cli{"Play the game in a window", "kairon play"};
    play_options play;
    play.assets_dir = default_assets_dir(argc > 0 ? argv[0] : nullptr);
    cli.add_option("--scene", play.scene, "Scene to start in");
    cli.add_flag("--fullscreen", play.fullscreen, "Start fullscreen");
    cli.add_flag("--fresh", play.fresh, "Ignore the saved settings and progress (and save none)");
    cli.add_option("--record", play.record_file, "Write the session's input script");
    cli.add_option("--replay", play.replay_file,
                   "Watch a recording (Space pauses, 1-4 set the speed, Esc ends)");
    cli.add_option("--screenshot", play.screenshot_file, "Render, save a PNG or BMP, and exit");
    CLI::Option* frames =
        cli.add_option("--frames", play.frames, "Frames to render before the screenshot");
    cli.add_option("--assets", play.assets_dir, "Assets folder");
    cli.add_flag("--phone", play.phone,
                 "Open the window as a landscape phone (2400x1080 scaled to fit, touch from the "
                 "mouse)");
    if (const std::optional<int> status = parse_or_exit(cli, argc, argv)) return *status;
    // The frames count only toward a screenshot: alone it would be ignored without a word.
    if (frames->count() > 0 && play.screenshot_file.empty()) {
        std::cerr << "kairon: --frames counts the frames before a --screenshot; give one\n";
        return 2;
    }
    return run_play(play, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    return kairon::app::run_guarded(run, argc, argv);
}
