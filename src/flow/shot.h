// The shots of the game, every one a member of this family: a shot flies in a straight line
// from its start step, at `speed` along or against its own right axis, and its hit step runs
// for the first trigger overlap that begins and for none after it. Members differ in what
// their launch plays (the `launch` row) and in their hit step.
#pragma once

#include <cstdint>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/catalogue.h"
#include "engine/entity.h"
#include "flow/family.h"

namespace kairon::flow {

class shot : public behaviour {
public:
    // What one member does as it starts.
    struct launch {
        float direction;    // 1: along its own right axis; -1: against it
        const char* state;  // animation state played at launch; null: the shot has no animator
        bool sound;         // plays audio1 at launch
    };

    float speed = 20;  // units per second
    ref<kairon::body> rb;
    std::int32_t damage = 20;
    ref<audio_source> audio1;  // replaced at launch by the first audio source
    ref<audio_source> audio2;  // replaced at launch by the second

    // Sets the velocity, plays the launch state, logs "disparou", takes the audio sources and
    // plays the launch sound.
    void on_start() override;

    // The engine delivers every overlap that begins in one physics step, and a shot that
    // destroys itself stays until the end of the frame, so without this one shot would hurt
    // two targets it met together. A hit step that stops before the shot destroys itself
    // leaves it unspent.
    void on_trigger_begin(const collider_ref& other) final {
        if (self().destroyed()) return;
        on_hit(other);
    }

protected:
    explicit shot(const launch& l) : m_launch(l) {}

    // The shot's own hit step, given the collider it met.
    virtual void on_hit(const collider_ref& other) = 0;

    // The fields every shot has, under the same names.
    template <class T>
    static void describe_shot(type_builder<T>& t) {
        constexpr auto own = [](auto field) { return member_of<T>(field); };
        t.field("speed", own(&shot::speed))
            .field("rb", own(&shot::rb))
            .field("damage", own(&shot::damage));
        if (T::launch_row.state) t.internal("animator", own(&shot::animator));
        t.field("audio1", own(&shot::audio1)).field("audio2", own(&shot::audio2));
    }

    ref<kairon::animator> animator;

private:
    const launch& m_launch;
};

}  // namespace kairon::flow
