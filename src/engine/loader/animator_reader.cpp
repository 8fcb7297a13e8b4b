/*
 * Turns an animator's JSON into a description, throwing a load_error that points at the offending
 * value when something is wrong. Each state is read by itself first, and links between states are
 * checked once all the names are known. Event methods are checked by a separate call, made after
 * the entity's behaviours are filled in, because it searches their types.
 */
#include "engine/loader/animator_reader.h"

#include "engine/catalogue.h"

namespace kairon::loader {

namespace {

anim_state_desc read_state(const node& s, const std::string& name) {
    s.only({"length", "loop", "next", "events"});
    anim_state_desc st;
    st.name = name;
    st.length = s.number("length", 1);
    // Zero passes, and then only an event at time 0 fits. The default of 1 cannot fail here, so
    // the member looked up for the error exists.
    if (st.length < 0) s.at("length").fail("a state's length is not negative");
    st.loop = s.boolean("loop", true);
    st.next = s.string("next", "");
    if (s.has("events")) {
        const node evs = s.at("events");
        evs.expect_array();
        for (std::size_t i = 0; i < evs.size(); ++i) {
            const node e = evs.at(i);
            e.only({"time", "method"});
            anim_event_desc ev{e.at("time").number(), e.at("method").string()};
            // Both ends count: a state of length 2 takes events at 0 and at 2.
            if (ev.time < 0 || ev.time > st.length)
                e.at("time").fail("an event's time is within its state");
            st.events.push_back(std::move(ev));
        }
    }
    return st;
}

}  // namespace

animator_desc read_animator(const node& n) {
    n.only({"initial", "states"});
    animator_desc d;
    const node states = n.at("states");
    states.expect_object();
    if (states.size() == 0) states.fail("an animator needs at least one state");
    for (const auto& [key, state] : states.members())
        d.states.push_back(read_state(state, std::string(key)));
    // Waits for the full list, so a state may name a later one or itself. An empty next is no link
    // and is skipped.
    for (std::size_t i = 0; i < d.states.size(); ++i)
        if (!d.states[i].next.empty() && !d.find(d.states[i].next))
            states.at(d.states[i].name).at("next").fail("no state \"" + d.states[i].next + "\"");
    // Members come in key order, so without "initial" the states "walk" and "idle" give "idle",
    // whatever their order in the file.
    d.initial = n.string("initial", d.states.front().name);
    if (!d.find(d.initial)) n.at("initial").fail("no state \"" + d.initial + "\"");
    return d;
}

void check_animator_events(const node& n, const entity_desc& d) {
    for (const auto& st : d.animator->states)
        for (std::size_t i = 0; i < st.events.size(); ++i) {
            // The index i also fits the JSON array, since read_state keeps one event per element
            // in file order.
            bool found = false;
            for (const auto& b : d.behaviours)
                if (b.type->method(st.events[i].method)) found = true;
            if (!found)
                n.at("states").at(st.name).at("events").at(i).at("method").fail(
                    "no behaviour of this entity has a callable method \"" + st.events[i].method +
                    "\"");
        }
}

}  // namespace kairon::loader
