// `kairon play`: the game in a window, the one command that loads SDL. It lives in a program
// of its own (kairon_window, src/window/main.cpp), which `kairon play` runs in its place, so
// that the headless commands start without SDL and its libraries.
#pragma once

#include <ostream>
#include <string>

namespace kairon::app {

struct play_options {
    std::string assets_dir;
    std::string scene;
    bool fullscreen = false;
    bool fresh = false;  // neither read nor write the settings and progress files
    std::string record_file;
    std::string replay_file;  // a recording to watch; the session ends with it
    std::string screenshot_file;
    int frames = 60;
    // The window as a landscape phone: 2400x1080 scaled to fit the desktop, the mouse a finger.
    bool phone = false;
};

// Without a display it says so in one line and runs the headless demo instead.
int run_play(const play_options& o, std::ostream& out, std::ostream& err);

}  // namespace kairon::app
