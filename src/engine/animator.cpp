/*
 * Steps an entity through its authored animation states. play() switches by name, while advance()
 * spends the frame's time on the current state, fires the events it passes, then loops, follows
 * next or holds. Both change state through enter(), which restarts the clock, re-arms events at
 * time 0 and tells the observers. m_state points into the description, which must therefore
 * outlive the animator.
 */
#include "engine/animator.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/catalogue.h"
#include "engine/entity.h"
#include "engine/world.h"

namespace kairon {

const anim_state_desc* animator_desc::find(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

animator::animator(entity& owner, const animator_desc& desc) : m_owner(&owner), m_desc(&desc) {
    // An unknown initial name falls back to the first state. With no states m_state stays null,
    // and advance() does nothing.
    m_state = desc.find(desc.initial);
    if (!m_state && !desc.states.empty()) m_state = &desc.states.front();
    m_entered_frame = owner.world().frame_count();
}

const std::string& animator::current() const {
    static const std::string none;
    return m_state ? m_state->name : none;
}

void animator::play(std::string_view name) {
    if (m_state && m_state->name == name) return;
    const anim_state_desc* s = m_desc->find(name);
    if (!s) {
        m_owner->world().error(m_owner, "unknown animation state \"" + std::string(name) + "\"");
        return;
    }
    enter(s);
}

void animator::enter(const anim_state_desc* s) {
    m_state = s;
    m_time = 0;
    m_fresh = true;
    m_entered_frame = m_owner->world().frame_count();
    m_owner->world().notify([&](world_observer& o) { o.on_anim(*m_owner, s->name); });
}

void animator::advance(float dt) {
    // A long frame may cross the end of several states: follow them, firing each event once
    // per pass through its state (a looping state fires its events again on every lap).
    float remaining = m_entered_frame == m_owner->world().frame_count() ? 0.0f : dt;
    // The cap ends a ring of zero-length states, which would never use up the remaining time.
    for (int laps = 0; laps < 64 && m_state; ++laps) {
        const anim_state_desc* s = m_state;
        const float len = std::max(s->length, 0.0f);
        const float from = m_time;
        const float to = from + remaining;
        const bool ends = to >= len;
        const float limit = ends ? len : to;
        const bool fresh = m_fresh;
        m_fresh = false;
        for (const auto& ev : s->events) {
            // The start is included only on a fresh pass. A frame ending at 0.3 fires an event at
            // 0.3, and the next one, starting there, does not repeat it.
            if ((fresh ? ev.time >= from : ev.time > from) && ev.time <= limit) {
                for (const auto& b : m_owner->behaviours()) {
                    if (const method_info* m = b->type().method(ev.method)) {
                        behaviour* target = b.get();
                        m_owner->world().guarded(m_owner, [&] { m->invoke(*target); });
                    }
                }
                if (m_state != s) return;  // an event played another state
            }
        }
        if (!ends) {
            m_time = to;
            return;
        }
        // With length 0.5, time 0.4 and dt 0.3, this carries 0.2 into the next pass.
        remaining = to - len;
        if (s->loop) {
            m_time = 0;
            m_fresh = true;
            // A zero-length loop stops here, so its events fire once a frame.
            if (len <= 0 || remaining <= 0) return;
        } else if (const anim_state_desc* n = s->next.empty() ? nullptr : m_desc->find(s->next)) {
            enter(n);
            if (remaining <= 0) return;
        } else {
            m_time = len;  // hold the last frame
            return;
        }
    }
}

}  // namespace kairon
