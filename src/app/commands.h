// The headless subcommands other than sim: check, scenes and balance. `play` is the window's
// program (src/window).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kairon::app {

int run_check(const std::string& assets_dir, std::ostream& out, std::ostream& err);
int run_scenes(const std::string& assets_dir, std::ostream& out, std::ostream& err);

struct balance_options {
    std::string assets_dir;
    int runs = 8;
    std::vector<std::string> scenes;
    bool json = false;
    double seconds = 120;
};
int run_balance(const balance_options& o, std::ostream& out, std::ostream& err);

}  // namespace kairon::app
