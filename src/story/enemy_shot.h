// The shared design of the enemies' magic shots: the shot flies in a straight line from the
// moment it starts and, at its first trigger overlap with anything (its own shooter included),
// logs what it met, destroys itself and, for most members, hurts the fighter `solmer_blue` if
// that is what it met. It never changes its velocity and has no lifetime of its own.
#pragma once

#include <cstdint>

#include "engine/catalogue.h"
#include "flow/hit_rules.h"

namespace kairon::game {

class enemy_shot : public shot {
public:
    struct traits {
        float direction;           // 1: along the own right axis; -1: against it
        const char* launch_state;  // played at launch; null: the member has no animator
        bool launch_sound;         // plays audio1 at launch
        bool impact_sound;         // plays audio2 at a hit
        const char* works_tag;     // a hit on this tag also logs " works"; null: no test
        bool damages_fighter;
    };

    float speed = 20;  // units per second
    ref<kairon::body> rb;
    std::int32_t damage = 20;
    ref<audio_source> audio1;  // replaced at launch by the first audio source
    ref<audio_source> audio2;  // replaced at launch by the second

    void on_start() override;

protected:
    void on_hit(const collider_ref& other) override;
    explicit enemy_shot(const traits& t) : m_traits(t) {}

    ref<kairon::animator> animator;

private:
    const traits& m_traits;
};

}  // namespace kairon::game
