// The headless demo of `kairon play` on a machine without a display: the autoplay bot plays
// the super campaign from its first duel to the closing scene, one progress line per scene.
#pragma once

#include <ostream>
#include <string>

namespace kairon::app {

// Exit status: 0 the closing scene was reached, 2 bad assets, 1 the bot got stuck in a scene.
int run_headless_demo(const std::string& assets_dir, std::ostream& out, std::ostream& err);

}  // namespace kairon::app
