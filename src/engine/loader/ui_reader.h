// An entity's "ui": its anchor and rectangle, and the parts it carries (slider, image,
// joystick, text, button). A button's target is a path, resolved once the whole file is read.
#pragma once

#include "engine/json_reader.h"
#include "engine/loader/entity_index.h"
#include "engine/ui.h"

namespace kairon::loader {

ui_desc read_ui(const node& n);

// The button of `d` (read from `button`) aims at an entity of the file that carries the
// behaviour it names, and that behaviour has the callable method it names.
void resolve_button(const node& button, entity_desc& d, const entity_index& index);

}  // namespace kairon::loader
