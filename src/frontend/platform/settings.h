// The player's settings and progress: what the window remembers between runs, as two small
// JSON files in a storage (settings.json, progress.json). Loading never fails: a missing file
// gives the defaults silently; an unreadable, malformed or hostile one gives the defaults (for
// what it got wrong) and one warning line. Saving replaces the file whole. These belong to the
// window alone: the game's behaviours never see them and `kairon sim` never opens them.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/platform/storage.h"

namespace kairon {
struct asset_library;
}

namespace kairon::frontend {

// The actions a key can be bound to; each reaches the game as a key name or, for the charge,
// as a held touch on the right half of the screen.
inline constexpr const char* k_actions[] = {"left", "right", "jump", "strike", "charge"};

struct settings {
    float music_volume = 0.6f;    // 0..1
    float effects_volume = 1.0f;  // 0..1
    bool vibration = true;
    bool fullscreen = false;
    bool ghost = true;  // the ghost of a scene's best run races the player
    std::map<std::string, std::string> controls = default_controls();  // action → SDL key name
    std::string language;        // "en", "pt" or "es"; empty: the system's preferred one
    bool health_number = false;  // the HUD's health bars show their number too
    bool jump_button = false;    // touch: a jump button on the right instead of stick-up
    bool left_handed = false;    // touch: the stick on the right, the action half on the left
    bool screen_shake = true;
    bool reduced_flashing = false;  // hit flashes and bright bursts dimmed
    bool high_contrast = false;     // the HUD in black, white and yellow, with solid bands

    static std::map<std::string, std::string> default_controls();
    bool operator==(const settings&) const = default;
};

struct progress {
    // Each campaign's scenes reached ("story", "super"), in the order first reached.
    std::map<std::string, std::vector<std::string>> reached;
    std::string last;  // the campaign played last: what Continue continues
    // Each cleared scene's best time: milliseconds of game time from the scene's start to its
    // "Cleared". Whole milliseconds, so two runs are equal or not without a doubt.
    std::map<std::string, std::int64_t> best;

    enum class offer { first, better, not_better };
    // A clear of `scene` in `ms`: kept when it is the first or beats the best (an equal time
    // does not); which it was.
    offer offer_time(const std::string& scene, std::int64_t ms);

    // Notes a scene as reached; true when it was not yet.
    bool reach(const std::string& campaign, const std::string& scene);
    // The reached scene of the campaign furthest along the build order; empty when none.
    std::string furthest(const std::string& campaign, const asset_library& assets) const;
    bool operator==(const progress&) const = default;
};

// A best time as the player reads it, "0:41.23": minutes, seconds and hundredths.
std::string format_best(std::int64_t ms);

// Text level: `problem` gets one phrase for what was wrong (empty when nothing was).
settings parse_settings(std::string_view text, std::string& problem);
std::string format_settings(const settings& s);
// Scenes the project does not hold, or that belong to another campaign, are dropped.
progress parse_progress(std::string_view text, const asset_library& assets, std::string& problem);
std::string format_progress(const progress& p);

inline constexpr const char* k_settings_file = "settings.json";
inline constexpr const char* k_progress_file = "progress.json";

// Storage level: at most one `kairon: ...` line to `warn` per call.
settings load_settings(storage& store, std::ostream& warn);
bool save_settings(storage& store, const settings& s, std::ostream& warn);
progress load_progress(storage& store, const asset_library& assets, std::ostream& warn);
bool save_progress(storage& store, const progress& p, std::ostream& warn);

}  // namespace kairon::frontend
