// The one way into a play session, for `kairon play` and the phone alike: the game read
// through SDL (as inside an APK), a world over it with its ads manager, the player's settings,
// progress and best runs opened where they are kept, and the session run to its end. Each
// entry checks what is its own (its options, the display) before it comes here.
#pragma once

#include <optional>
#include <ostream>

#include "app/build.h"
#include "frontend/session.h"

namespace kairon::app {

// The game read through `source`; a file that will not do is one line on `err`, and nothing.
std::optional<loaded_game> load_window_game(const asset_source& source, std::ostream& err);

// Runs a session on `so` over a new world of `assets`, with the player's storage when
// `keep_progress` (else the defaults, and nothing written). The exit status: the session's,
// 2 for bad ads settings, 1 when the window or the recording cannot be opened.
int run_session(const asset_library& assets, frontend::session_options so, bool keep_progress,
                std::ostream& err);

}  // namespace kairon::app
