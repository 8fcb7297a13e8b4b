// What the engine benchmarks share: a small catalogue of behaviours that do what game code
// does (read their place, patrol with a ground probe, move every frame, schedule calls), and a
// throwaway project folder for the scene under test.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/catalogue.h"
#include "engine/scene_loader.h"
#include "engine/world.h"

namespace kairon::bench {

// Reads its place every frame, as most behaviours do; Tick counts delayed calls.
class worker : public behaviour {
public:
    float speed = 1;
    ref<entity> target;
    static void describe(type_builder<worker>& t) {
        t.field("speed", &worker::speed).field("target", &worker::target);
    }
    void on_frame() override {
        const vec3 p = self().position();
        m_sum += p.x * speed + p.y;
        if (p.y < -50) m_sum = 0;
    }
    void Tick() { ++m_ticks; }
    float m_sum = 0;
    int m_ticks = 0;

    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"Tick", &worker::Tick}};
};

// A patrolling enemy: walks at `speed`, turns around every `turn` seconds (a turn about y, as
// the game's enemies face), and casts its ground probe down from its child "Point" every frame.
class patroller : public behaviour {
public:
    float speed = 1;  // units per second
    float turn = 1;   // seconds between turns
    static void describe(type_builder<patroller>& t) {
        t.field("speed", &patroller::speed).field("turn", &patroller::turn);
    }
    void on_start() override {
        m_body = self().body();
        m_point = self().child("Point");
    }
    void on_frame() override {
        const vec3 p = m_point->position();
        m_grounded =
            world().ray_cast({p.x, p.y}, {0, -1}, 0.6f, world().raycast_mask()).has_value();
        m_clock += delta_time();
        if (m_clock >= turn) {
            m_clock -= turn;
            m_left = !m_left;
            self().set_rotation({0, m_left ? -180.0f : 0.0f, 0});
        }
        const vec2 v = m_body->velocity();
        m_body->set_velocity({m_left ? -speed : speed, v.y});
    }
    bool m_grounded = false;

private:
    ref<body> m_body;
    entity* m_point = nullptr;
    float m_clock = 0;
    bool m_left = false;
};

// A kinematic mover that game code places every frame: up and down around where it began.
class mover : public behaviour {
public:
    float range = 2;  // units
    static void describe(type_builder<mover>& t) { t.field("range", &mover::range); }
    void on_start() override { m_home = self().position(); }
    void on_frame() override {
        m_clock += delta_time();
        self().set_position({m_home.x, m_home.y + range * std::sin(m_clock), 0});
    }

private:
    vec3 m_home;
    float m_clock = 0;
};

inline const catalogue& bench_catalogue() {
    static const catalogue c = [] {
        catalogue t;
        t.add<worker>("worker");
        t.add<patroller>("patroller");
        t.add<mover>("mover");
        return t;
    }();
    return c;
}

// A project folder in the temporary directory holding one scene "s", removed afterwards.
struct bench_assets {
    std::filesystem::path dir;
    std::unique_ptr<asset_library> lib;
    explicit bench_assets(const std::string& scene_json, float physics_step = 0.02f) {
        static int serial = 0;
        dir = std::filesystem::temp_directory_path() /
              ("kairon-bench-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        std::ofstream(dir / "project.json")
            << R"({"layers": ["Default", "Ignore Raycast"], "raycast_ignore_layer": "Ignore Raycast",
            "physics": {"step": )"
            << physics_step
            << R"(, "gravity": [0, -10]}, "build_order": ["s"], "entry_scene": "s"})";
        std::ofstream(dir / "scenes" / "s.json") << scene_json;
        lib = load_assets(dir.string(), bench_catalogue());
    }
    ~bench_assets() { std::filesystem::remove_all(dir); }
};

// A small deterministic generator for spreads of delays and places.
struct lcg {
    std::uint64_t state = 12345;
    std::uint32_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(state >> 33);
    }
    float uniform(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(next()) / 2147483648.0f;
    }
};

}  // namespace kairon::bench
