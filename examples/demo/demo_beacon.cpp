/*
 * Starts two independent timelines when the entity starts: a chain of delayed blinks that re-arms
 * itself, and a coroutine that drops crates. Both use the chime fetched in on_start, and the
 * trigger callback recognises a crate by the name the coroutine gave it.
 */
#include "demo/demo_beacon.h"

#include <string>

namespace kairon::demo {

void demo_beacon::describe(type_builder<demo_beacon>& t) {
    t.field("interval", &demo_beacon::interval)
        .field("crates", &demo_beacon::crates)
        .field("crate", &demo_beacon::crate)
        .field("dropPoint", &demo_beacon::dropPoint)
        .field("lamp", &demo_beacon::lamp)
        .internal("chime", &demo_beacon::m_chime);
}

void demo_beacon::on_start() {
    m_chime = self().audio(0);
    log("beacon ready");
    auto& ads = world().ads();
    ads.initialise({});
    ads.load(ads.create_banner(world().project().setting("ads.banner_unit"), banner_size::standard,
                               banner_position::top),
             {});
    // The string must match the entry in `callable`, so rename both together.
    call_later("blink", interval);
    start_sequence(drop_crates());
}

void demo_beacon::blink() {
    ++m_blinks;
    self().animator()->play(m_blinks % 2 ? "lit" : "dark");
    m_chime->play();
    if (m_blinks == 3) self().world().input().vibrate();
    // Blinks 1 to 5 re-arm, so six run and the last leaves "dark" playing.
    if (m_blinks < 6) call_later("blink", interval);
    if (m_blinks == 4) lamp->set_active(false);  // nothing there: one error line, and on we go
}

sequence demo_beacon::drop_crates() {
    // Each wait precedes its drop: three crates fall roughly 1.5, 3 and 4.5 seconds after the
    // start.
    for (int i = 0; i < crates; ++i) {
        co_await wait(1.5f);
        ref<entity> c =
            world().instantiate(crate, dropPoint->position(), {0, i % 2 ? -180.0f : 0.0f, 0});
        c->set_name("Crate " + std::to_string(i + 1));
        log("crate " + std::to_string(i + 1));
    }
    co_await wait(1.0f);
    m_chime->stop();
    world().browser().open_url("https://example.org/kairon?from=demo");
}

void demo_beacon::on_trigger_begin(const collider_ref& other) {
    ref<entity> e = other.entity();
    log("trigger: " + e->name());
    // Names count from 1, so this is the crate made at i = 1, turned by -180.
    if (e->name() == "Crate 2") world().destroy(*e);
}

void demo_beacon::on_contact_begin(const collider_ref& other) {
    log("contact: " + other.entity()->name());
}

}  // namespace kairon::demo
