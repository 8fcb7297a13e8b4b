// Small scenes for the story behaviours: a project with the game's layers and the story scene
// names (so the game manager's quotas count), tiny templates for shots and the explosion, and
// JSON builders for the fighter, the HUD, floors and enemies. Everything runs on the game's
// real catalogue.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "support/test_world.h"

namespace kairon::testing {

// The layers, ignore pairs and build order of the game, with two short clips. Without a
// "Platform" layer, layer 8 is "Ground" and layer 31 "Floor31".
std::string story_project(bool with_platform = true);

class story_fixture : public ::testing::Test {
protected:
    story_fixture();

    // Loads `entities` (a JSON array's content) as the scene `name`.
    std::unique_ptr<test_world> make(const std::string& entities,
                                     const std::string& name = "start2", std::uint64_t seed = 1);

    test_assets files;
};

// ---- scene snippets (JSON text of one or more entities, comma-joined by the caller) ----
std::string manager(int health);
// "HealthBar" (slider 0..100, a gradient from black at 0 to white at 1) and "Joystick".
std::string hud();
// The fighter "Kairon" at (x, y) with FirePoint and GroundCheck children; `fields` adds to
// its solmer_blue fields (JSON members, no braces).
std::string fighter(float x, float y, const std::string& fields = "");
std::string floor_box(const std::string& name, float x0, float x1, float top,
                      const std::string& layer = "Platform");
// A solid kinematic block tagged `tag`.
std::string block(const std::string& name, const std::string& tag, float x, float y, float w,
                  float h);
// A patrolling enemy of behaviour `type` standing on a floor whose top is `top`, with its
// ground check and fire points wired under the member's own field names.
std::string patroller(const std::string& type, const std::string& name, float x, float top,
                      const std::string& fields = "");

// Pushes the events of an input script (its times counted from `from`) into the world's feed.
void feed(world& w, const std::string& script, double from = 0);

// ---- reading the recorder ----
// Times of the lines that read exactly "KIND ENTITY DETAIL".
std::vector<double> times_of(const recorder& r, const std::string& what);
// Lines of one kind whose entity is `entity`, as their detail.
std::vector<std::string> details(const recorder& r, const std::string& kind,
                                 const std::string& entity);
std::size_t count_of(const recorder& r, const std::string& what);

// The scene's game manager.
inline flow::GameManager& manager_of(world& w) {
    return *flow::GameManager::gameManager(w);
}

// Runs `fn` as one event of entity `e`, the way the engine runs hooks.
template <class F>
void as_event(world& w, entity& e, F&& fn) {
    w.guarded(&e, fn);
}

}  // namespace kairon::testing
