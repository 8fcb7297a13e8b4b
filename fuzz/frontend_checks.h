// The fuzz checks of what the window reads besides the game's scenes: the player's settings and
// progress files, sprite sheets with their PNG headers, and music tracks. As in checks.h, each
// runs one input through its reader and says what went wrong (empty when nothing did): the
// reader accepts the input and what it made holds, or it refuses it with one clear line.
#pragma once

#include <string>
#include <string_view>

namespace kairon::fuzz {

// A settings.json, loaded from a storage: at most one clear warning line; what loads, written
// out and read again, is the same settings with no warning.
std::string check_settings(std::string_view data);
// A progress.json, against the project's own scenes: the same, and every scene kept is one of
// its campaign's.
std::string check_progress(std::string_view data);
// A sprite sheet's JSON, then a NUL byte and its PNG (a header of 256x256 when there is no NUL):
// one clear line naming the sheet, or a sheet whose every frame lies inside an image within the
// budget and whose tags play only their own frames.
std::string check_sprite_sheet(std::string_view data);
// A music track's bytes: refused with a reason, or a track that plays finite samples.
std::string check_music(std::string_view data);

}  // namespace kairon::fuzz
