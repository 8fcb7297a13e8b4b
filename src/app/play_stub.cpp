#include "app/commands.h"

#include <cstdlib>

#include "app/sim.h"

namespace kairon::app {

// Until the window lands, `play` runs the entry scene headless.
int run_play(const play_options& o, std::ostream& out, std::ostream& err) {
    err << "kairon: no window in this build; running the headless demo instead\n";
    sim_options s;
    s.assets_dir = o.assets_dir;
    s.scene = o.scene.empty() ? "demo" : o.scene;
    return run_sim(s, out, err);
}

int run_balance(const balance_options&, std::ostream&, std::ostream& err) {
    err << "kairon: balance needs the autoplay bot, which this build lacks\n";
    return 1;
}

}  // namespace kairon::app
