// The sprite animator of an entity: authored states, each with a length in seconds, a loop
// flag, the state that follows when it ends, and events that call a behaviour method by name
// at a time in the state. Playing the state that is already playing leaves it running; an
// unknown name logs an error and changes nothing. The world advances animators once a frame,
// after delayed calls; each event runs inside the engine's guard.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kairon {

class entity;

struct anim_event_desc {
    float time = 0;  // seconds into the state
    std::string method;
};

struct anim_state_desc {
    std::string name;
    float length = 1;  // seconds
    bool loop = true;
    std::string next;  // state that follows a non-looping state; empty: hold the last frame
    std::vector<anim_event_desc> events;
};

struct animator_desc {
    std::string initial;
    std::vector<anim_state_desc> states;

    const anim_state_desc* find(std::string_view name) const;
};

class animator {
public:
    animator(entity& owner, const animator_desc& desc);

    // Starts a state by name, unless it is the one playing.
    void play(std::string_view state);
    const std::string& current() const;
    float state_time() const { return m_time; }  // seconds in the current state
    const animator_desc& desc() const { return *m_desc; }

    // Moves the current state on by dt seconds, firing its events and following `next`. A state
    // entered in this frame is not moved on (its clock starts at 0 in the frame it is played),
    // but its events at time 0 fire.
    void advance(float dt);

private:
    void enter(const anim_state_desc* state);

    entity* m_owner;
    const animator_desc* m_desc;
    const anim_state_desc* m_state = nullptr;
    float m_time = 0;
    bool m_fresh = true;  // events at time 0 still to fire
    // The frame the current state was entered in: its clock stays at 0 through that frame.
    std::uint64_t m_entered_frame = 0;
};

}  // namespace kairon
