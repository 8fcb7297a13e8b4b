// The subcommands other than sim: check, scenes, play and balance.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kairon::app {

int run_check(const std::string& assets_dir, std::ostream& out, std::ostream& err);
int run_scenes(const std::string& assets_dir, std::ostream& out, std::ostream& err);

struct play_options {
    std::string assets_dir;
    std::string scene;
    bool fullscreen = false;
    bool fresh = false;  // neither read nor write the settings and progress files
    std::string record_file;
    std::string screenshot_file;
    int frames = 60;
    // The window as a landscape phone: 2400x1080 scaled to fit the desktop, the mouse a finger.
    bool phone = false;
};
int run_play(const play_options& o, std::ostream& out, std::ostream& err);

struct balance_options {
    std::string assets_dir;
    int runs = 8;
    std::vector<std::string> scenes;
    bool json = false;
    double seconds = 120;
};
int run_balance(const balance_options& o, std::ostream& out, std::ostream& err);

}  // namespace kairon::app
