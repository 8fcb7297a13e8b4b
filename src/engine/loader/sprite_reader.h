// An entity's "sprite": a drawn shape with a look per animation state, or frames of a sprite
// sheet whose tags match the entity's animation states one for one (or a tiled sheet).
// Read after the entity's animator, which it is checked against.
#pragma once

#include <functional>
#include <string>

#include "engine/json_reader.h"
#include "engine/scene_desc.h"
#include "engine/sprite_sheet.h"

namespace kairon::loader {

// A sheet by the name a file gives it, read once; throws load_error at `where`.
using sheet_lookup = std::function<const sprite_sheet*(const std::string& name, const node& where)>;

sprite_desc read_sprite(const node& n, const entity_desc& owner, const sheet_lookup& sheets);

}  // namespace kairon::loader
