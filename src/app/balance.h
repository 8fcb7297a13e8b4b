// `kairon balance` and the autoplay bot's place in the simulator.
#pragma once

#include <string>
#include <vector>

#include "engine/project.h"

namespace kairon::app {

// Makes `kairon sim --autoplay` use the bot (this file's static set-up does it too).
void install_autoplay_bot();

// The scenes a balance run plays when none are named: both campaigns, in build order, up to
// the closing scene.
std::vector<std::string> campaign_scenes(const project& p);

}  // namespace kairon::app
