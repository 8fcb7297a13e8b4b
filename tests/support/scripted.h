// A behaviour whose hooks tests script per entity name, and which can log each hook it runs.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/catalogue.h"
#include "engine/world.h"

namespace kairon::testing {

class scripted : public behaviour {
public:
    struct hooks {
        std::function<void(scripted&)> create, start, frame, physics;
        std::function<void(scripted&, const collider_ref&)> trigger_begin, contact_begin,
            contact_end;
    };
    // Hooks by entity name; tests fill it and clear it.
    static std::map<std::string, hooks>& script();

    bool verbose = false;  // log every hook
    ref<entity> target;
    ref<scripted> partner;
    template_ref tmpl;
    std::int32_t count = 0;
    float delay = 0;
    std::string text;

    static void describe(type_builder<scripted>& t);

    void on_create() override { run("create", &hooks::create); }
    void on_start() override { run("start", &hooks::start); }
    void on_frame() override { run("frame", &hooks::frame); }
    void on_physics_step() override { run("physics", &hooks::physics); }
    void on_trigger_begin(const collider_ref& o) override {
        run2("trigger+", &hooks::trigger_begin, o);
    }
    void on_trigger_end(const collider_ref& o) override { run2("trigger-", nullptr, o); }
    void on_contact_begin(const collider_ref& o) override {
        run2("contact+", &hooks::contact_begin, o);
    }
    void on_contact_end(const collider_ref& o) override {
        run2("contact-", &hooks::contact_end, o);
    }

    void Ping() { log("Ping"); }
    void Pong() { log("Pong"); }
    void Relay() {  // logs, then asks for Ping without delay
        log("Relay");
        call_later("Ping", 0);
    }
    void Unlisted() { log("Unlisted"); }  // not one of the callable methods
    // Uses `target`: with none, a missing reference ends the event after the first log.
    void Boom() {
        log("Boom begins");
        log("Boom at " + target->name());
    }

private:
    void run(const char* what, std::function<void(scripted&)> hooks::*h);
    void run2(const char* what, std::function<void(scripted&, const collider_ref&)> hooks::*h,
              const collider_ref& o);

public:
    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{
        method{"Ping", &scripted::Ping},
        method{"Pong", &scripted::Pong},
        method{"Relay", &scripted::Relay},
        method{"Boom", &scripted::Boom},
    };
};

// A catalogue with `scripted` alone.
const catalogue& test_catalogue();

}  // namespace kairon::testing
