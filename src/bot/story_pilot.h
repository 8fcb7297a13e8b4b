// The bot's way through a story scene with the blue-form fighter. It picks the nearest enemy it
// can reach, walks the platforms toward it (hopping up steps, jumping gaps it can clear,
// dropping to lower ground only where ground is there to land on, never into a fall
// detector), stops at a ledge or at a firing distance and holds "space" while an enemy stands
// in its line of fire, jumps the enemy shots that come at it and hops over an enemy about to
// walk into it. It knows how fast and how high the fighter goes from watching it move.
#pragma once

#include "bot/controls.h"
#include "bot/pilot.h"
#include "bot/view.h"

namespace kairon::bot {

class story_pilot : public pilot {
public:
    controls decide(const seen_scene& v);

private:
    void start_over() override;
    controls steer(const seen_scene& v);
    struct ground_hit {
        const box* surface = nullptr;  // what is underfoot there, if anything
        bool deadly = false;           // a fall detector comes first
    };
    const box* underfoot(const seen_scene& v) const;
    ground_hit below(const seen_scene& v, float x, float from_y) const;
    // An enemy stands on that ground within a step of x.
    bool foe_near(const seen_scene& v, float x, float ground_top) const;
    // Whether the fighter, going on as it moves now and then at vx_later (from a jump at vy_now
    // when that is given), comes down on ground rather than into a fall detector.
    bool lands_safely(const seen_scene& v, float vx_later, float vy_now = 0) const;
    bool clear_line(const seen_scene& v, float x0, float x1, float y) const;
    bool in_line(const seen_scene& v, const sighting& foe) const;
    // Seconds from take-off until the fighter comes down to `rise` above where it left.
    float flight_time(float rise) const;
    float apex() const;
    void learn(const seen_scene& v);

    float m_speed = 5;  // units per second, running; corrected by what the fighter shows
    float m_jump = 10;  // units per second, upward at take-off; likewise
    float m_gravity = 20;
    float m_shot_height = 0;       // units above the fighter's centre where its shots leave
    int m_dir = 1;                 // the way it is going: +1 right, -1 left
    bool m_airborne_plan = false;  // a jump is under way: keep going its way
    double m_jump_until = -1;
    double m_dodge_until = -1;  // jumping a shot
    double m_turn_until = -1;
};

}  // namespace kairon::bot
