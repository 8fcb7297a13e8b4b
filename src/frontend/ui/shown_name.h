// The words a HUD label shows. A label may name an entity (`name_of` in its text); when that
// entity is there and has a display name ("Gundar Ablaze"), the window shows that name, else
// the label's own text. The game keeps the text itself (and the bot reads it), so the trace
// never sees what the window shows.
#pragma once

#include <string>

namespace kairon {
class entity;
class world;
}  // namespace kairon

namespace kairon::frontend {

const std::string& shown_text(const world& w, const entity& label);

}  // namespace kairon::frontend
