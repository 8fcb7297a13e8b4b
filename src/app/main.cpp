// kairon: the game (play), its headless simulator (sim), and the tools around them.
#include <CLI/CLI.hpp>
#include <iostream>

#ifndef __EMSCRIPTEN__
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>
#endif

#include "app/assets_path.h"
#include "app/command_line.h"
#include "app/commands.h"
#include "app/demo.h"
#include "app/sim.h"

namespace {

#ifndef __EMSCRIPTEN__
// `kairon play ARGS` runs kairon_window ARGS, the program beside this one, in this process's
// place: only the window loads SDL and its seventy libraries, so the headless commands start
// (and the balance workers fork) without them.
int run_window(int argc, char** argv) {
    std::error_code ec;
    // The link names the running binary itself, so the window's program is found beside it even
    // when argv[0] is a bare name found through PATH. If the link cannot be read, argv[0] is
    // resolved against the current folder instead.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv[0], ec);
    std::string program = (self.parent_path() / "kairon_window").string();
    // The first argument points into `program`, which therefore has to stay alive and unchanged
    // until execv.
    std::vector<char*> args{program.data()};
    // Starts at 2 to drop the program's name and "play": `kairon play --x 3` becomes
    // `kairon_window --x 3`.
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    // execv finds the end of the list by this null pointer.
    args.push_back(nullptr);
    // On success execv does not return, so the lines after it are the failure path and errno is
    // still the one it set.
    execv(program.c_str(), args.data());
    std::cerr << "kairon: cannot run the window's program " << program << ": "
              << std::strerror(errno) << '\n';
    return 1;
}
#endif

// Binds every option to a local, parses, then hands the chosen subcommand its values; the result
// is the process's exit status. The locals hold their defaults until parse_or_exit has run, so
// nothing may read them as the user's choice before that.
int run(int argc, char** argv) {
    using namespace kairon::app;
#ifndef __EMSCRIPTEN__
    // Tested before CLI11 sees the arguments, so that the window's own options, --help among them,
    // reach it untouched. Only "play" as the very first argument takes this way.
    if (argc > 1 && std::string_view(argv[1]) == "play") return run_window(argc, argv);
#endif
    CLI::App cli{"Kairon: a 2D side-view action game, and its headless simulator"};
    cli.require_subcommand(1);
    // One variable serves the --assets option of each subcommand that has one; the default stays
    // when the option is not given.
    std::string assets = default_assets_dir(argc > 0 ? argv[0] : nullptr);

    sim_options sim;
    auto* sim_cmd = cli.add_subcommand("sim", "Run a scene headless and print its trace");
    auto* scene_opt = sim_cmd->add_option("--scene", sim.scene, "Scene to run, by name");
    auto* file_opt =
        sim_cmd->add_option("--scene-file", sim.scene_file, "Scene to run, from a file");
    // Giving both is a parse error, which parse_or_exit turns into status 2.
    scene_opt->excludes(file_opt);
    sim_cmd->add_option("--input", sim.input_file, "Input script to replay");
    // Read as text and converted below, so that the defaults shown are the defaults run (1/60
    // is no short decimal) and a seed out of range is refused rather than saturated.
    std::string seconds = "10", frame_time = "1/60", seed = "1";
    auto* seconds_opt =
        sim_cmd->add_option("--seconds", seconds, "Seconds of game time to run, within 0..1000000")
            ->type_name("SECONDS")
            ->capture_default_str();
    auto* frame_time_opt =
        sim_cmd
            ->add_option(
                "--frame-time", frame_time,
                "Length of a frame in seconds, within 0.001..1 (a fraction such as 1/60 too)")
            ->type_name("SECONDS")
            ->capture_default_str();
    auto* seed_opt =
        sim_cmd
            ->add_option("--seed", seed,
                         "Seed of the random generator, within 0..18446744073709551615")
            ->type_name("UINT")
            ->capture_default_str();
    sim_cmd->add_flag("--dump", sim.dump, "After the end, one line per live entity");
    sim_cmd->add_flag("--quiet", sim.quiet, "Print only the error and end lines");
    sim_cmd->add_flag("--autoplay", sim.autoplay, "Let the bot play the fighter");
    sim_cmd->add_option("--assets", assets, "Assets folder");

    auto* check_cmd =
        cli.add_subcommand("check", "Validate every settings, scene and template file");
    check_cmd->add_option("--assets", assets, "Assets folder");

    auto* scenes_cmd = cli.add_subcommand("scenes", "The build order, one line each: INDEX NAME");
    scenes_cmd->add_option("--assets", assets, "Assets folder");

    // The window is a program of its own (run_window, below); this lists it and, in a build
    // without one, plays the headless demo.
    auto* play_cmd = cli.add_subcommand("play", "Play the game in a window (kairon play --help)");
    // Without this, arguments after `play` would be a parse error; the headless demo does not use
    // them.
    play_cmd->allow_extras();

    balance_options balance;
    auto* balance_cmd =
        cli.add_subcommand("balance", "Let the bot play each scene and report how hard it is");
    balance_cmd->add_option("--runs", balance.runs, "Runs per scene")->capture_default_str();
    balance_cmd->add_option("--scenes", balance.scenes,
                            "Scenes to run (default: every campaign scene)");
    balance_cmd->add_flag("--json", balance.json, "The report as JSON");
    balance_cmd->add_option("--seconds", balance.seconds, "Time limit of one run")
        ->capture_default_str();
    balance_cmd->add_option("--assets", assets, "Assets folder");

    // A status here means that help was shown or the arguments were refused, and the message is
    // already printed.
    if (const std::optional<int> status = parse_or_exit(cli, argc, argv)) return *status;

    if (*sim_cmd) {
        // A recording may name its scene itself.
        if (sim.scene.empty() && sim.scene_file.empty() && sim.input_file.empty()) {
            std::cerr << "kairon: sim needs --scene NAME or --scene-file PATH\n";
            return 2;
        }
        // These parsers refuse text that is not a number, not one out of range: a frame time of 5
        // parses, and run_sim then refuses it with the same message.
        if (!parse_seconds(seconds, sim.seconds)) {
            std::cerr << "kairon: --seconds must be a number of seconds within 0..1000000\n";
            return 2;
        }
        if (!parse_seconds(frame_time, sim.frame_time)) {
            std::cerr << "kairon: --frame-time must be within 0.001..1 seconds\n";
            return 2;
        }
        if (!parse_seed(seed, sim.seed)) {
            std::cerr << "kairon: --seed must be a whole number within 0..18446744073709551615\n";
            return 2;
        }
        // Counts whether the option was typed, not whether it differs from the default. `--seed 1`
        // contradicts a recording made with seed 7 and is refused, while leaving --seed out takes
        // the 7 from the recording.
        sim.seconds_given = seconds_opt->count() > 0;
        sim.frame_time_given = frame_time_opt->count() > 0;
        sim.seed_given = seed_opt->count() > 0;
        sim.assets_dir = assets;
        return run_sim(sim, std::cout, std::cerr);
    }
    if (*check_cmd) return run_check(assets, std::cout, std::cerr);
    if (*scenes_cmd) return run_scenes(assets, std::cout, std::cerr);
    if (*play_cmd) {
        std::cerr << "kairon: this build has no window; running the headless demo instead\n";
        return run_headless_demo(assets, std::cout, std::cerr);
    }
    if (*balance_cmd) {
        balance.assets_dir = assets;
        return run_balance(balance, std::cout, std::cerr);
    }
    // require_subcommand(1) lets no parse through without one of the subcommands above, so this
    // only closes the function.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    return kairon::app::run_guarded(run, argc, argv);
}
