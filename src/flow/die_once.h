// How every fighter and enemy of the game dies, once: it leaves its explosion where `at`
// stands, reports its defeat, and is removed at the end of the frame. Two lethal hits in one
// step, a hit after the lethal one, or a fall and a hit together bring Die again before the
// entity is gone, and a scene's data may remove it another way in the same frame; the first
// Die is the one that counts, and the later ones do nothing.
#pragma once

#include "engine/behaviour.h"
#include "engine/entity.h"
#include "engine/scene_desc.h"
#include "engine/world.h"

namespace kairon::flow {

// Held by the one who dies, a member of its own.
class death {
public:
    // `report` tells the game of the defeat (its game manager), after the explosion is made.
    // Only the first call acts, even one that a missing reference ended half-way.
    template <class Report>
    void die(behaviour& dier, const template_ref& explosion, const ref<entity>& at,
             Report&& report) {
        if (m_done) return;
        m_done = true;
        dier.world().instantiate(explosion, at->position(), at->rotation());
        report();
        dier.world().destroy(dier.self());
    }

private:
    bool m_done = false;
};

}  // namespace kairon::flow
