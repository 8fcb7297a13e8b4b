// One run of the bot through one scene, headless, in its own world: it ends when the scene
// changes (won), when the fighter's entity disappears (died) or when the time limit passes.
// A death's cause is told from what was visible around the fighter when its health went:
// a shot that reached it, a boss's blow, an enemy it touched, or the fall detector it
// dropped into. Nothing here is shared between runs but the read-only assets and catalogue,
// so runs may go on in parallel, one world per thread.
#pragma once

#include <cstdint>
#include <string>

#include "bot/view.h"
#include "engine/catalogue.h"
#include "engine/world.h"

namespace kairon::bot {

enum class run_end { won, died, timed_out, no_fighter };

// Counts the scene loads of a world and remembers the last one.
class scene_watch : public world_observer {
public:
    void on_scene(std::string_view name, int) override {
        ++loads;
        last = name;
    }
    int loads = 0;
    std::string last;
};
const char* run_end_name(run_end e);

// Causes of a lost life, as the balance report spells them.
namespace cause {
inline constexpr const char* fall = "fell into a fall detector";
inline constexpr const char* shot = "hit by a shot";
inline constexpr const char* blow = "boss melee";
inline constexpr const char* touch = "touched an enemy";
inline constexpr const char* unknown = "unseen";
}  // namespace cause

struct run_result {
    run_end end = run_end::timed_out;
    double seconds = 0;  // game time from the scene's start to the end of the run
    float health = 0;    // the fighter's bar at the end (at the last sight when it died)
    float health_max = 0;
    std::string cause;       // why it died; empty otherwise
    std::string next_scene;  // the scene that loaded, for a win
    std::uint64_t frames = 0;
};

struct run_options {
    double seconds = 120;  // time limit
    double frame_time = 1.0 / 60.0;
    std::uint64_t seed = 1;  // of the world's generator and of the bot
};

// Follows the fighter's health from one sight to the next and keeps the cause of each loss.
class cause_tracker {
public:
    // Each view, in order, before the frame it precedes.
    void see(const seen_scene& v);
    // The fighter has gone: what took it.
    std::string verdict() const;
    float last_health() const { return m_health; }
    float last_max() const { return m_max; }

private:
    struct threat {
        entity_id id;
        box outline;
    };
    std::string blame(const seen_scene& now) const;

    bool m_seen = false;
    float m_health = 0, m_max = 0;
    box m_fighter;
    vec2 m_velocity;
    std::vector<threat> m_shots;  // hostile shots near the fighter at the last sight
    std::vector<box> m_pits;
    bool m_blow_near = false;
    bool m_touching = false;
    std::string m_fatal;  // the cause of the loss that emptied the bar
    std::string m_last;   // the cause of the latest loss
};

// Plays `scene` (by name) from its start; `watcher`, when given, hears the world's events.
run_result play_scene(const asset_library& assets, const catalogue& types, const std::string& scene,
                      const run_options& o, world_observer* watcher = nullptr);
// The same with a scene read from elsewhere, as if it stood at `build_index` (-1: nowhere).
run_result play_scene(const asset_library& assets, const catalogue& types, const scene_desc& scene,
                      int build_index, const run_options& o, world_observer* watcher = nullptr);

}  // namespace kairon::bot
