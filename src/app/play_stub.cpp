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

}  // namespace kairon::app
