// The shared design of the enemies' magic shots: at its first trigger overlap with anything
// (its own shooter included) the shot logs what it met, destroys itself and, for most
// members, hurts the fighter `solmer_blue` if that is what it met. It never changes its
// velocity and has no lifetime of its own. The members are in enemy_shots.h.
#pragma once

#include "flow/shot.h"

namespace kairon::story {

class enemy_shot : public flow::shot {
public:
    // What one member's hit does differently.
    struct traits {
        bool impact_sound;      // plays audio2 at a hit
        const char* works_tag;  // a hit on this tag also logs " works"; null: no test
        bool damages_fighter;
    };

protected:
    enemy_shot(const launch& l, const traits& t) : shot(l), m_traits(t) {}
    void on_hit(const collider_ref& other) override;

private:
    const traits& m_traits;
};

}  // namespace kairon::story
