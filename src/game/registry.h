// Each subsystem adds its behaviour types here from a register function of its own, listed
// in registry.cpp, so the subsystems never touch each other's files.
#pragma once

#include <functional>
#include <vector>

#include "engine/catalogue.h"

namespace kairon::game {

using register_fn = void (*)(catalogue&);
const std::vector<register_fn>& registry();

}  // namespace kairon::game
