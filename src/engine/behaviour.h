// The base of every game behaviour. The world calls the hooks below; each runs inside the
// engine's guard, so a missing reference ends that one hook. Hooks must not assume any order
// between entities other than creation order. Behaviours never delete entities or load scenes
// directly: they ask the world, which does it at the end of the frame.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/method_table.h"
#include "engine/physics.h"
#include "engine/sequence.h"

namespace kairon {

class entity;
class world;
struct behaviour_type;

class behaviour {
public:
    behaviour();
    behaviour(const behaviour&);
    behaviour& operator=(const behaviour&) = default;
    virtual ~behaviour();
    // Behaviours lie in creation order in shared blocks (see block_pool.h): a frame walks them so.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p) noexcept;

    // How many behaviours exist in the process, in every world: what the fuzzers compare with
    // what the worlds' entities hold, so that none outlives its entity.
    static std::size_t live_count();

    // When the entity comes into being, before any start step of its scene. Default: nothing.
    virtual void on_create() {}
    // Once, before the entity's first physics or frame step. Default: nothing.
    virtual void on_start() {}
    // Every frame. Default: nothing.
    virtual void on_frame() {}
    // Every physics step, before the world steps. Default: nothing.
    virtual void on_physics_step() {}
    // A trigger overlap with another collider began or ended. Default: nothing.
    virtual void on_trigger_begin(const collider_ref& /*other*/) {}
    virtual void on_trigger_end(const collider_ref& /*other*/) {}
    // A solid contact with another collider began or ended. Default: nothing.
    virtual void on_contact_begin(const collider_ref& /*other*/) {}
    virtual void on_contact_end(const collider_ref& /*other*/) {}

    entity& self() const { return *m_entity; }
    kairon::world& world() const;
    const behaviour_type& type() const { return *m_type; }

    // Runs this behaviour's method of that name (one of its type's callable methods) after
    // `seconds` of game time. An unknown name logs an error. Scene data and the demo's way.
    void call_later(std::string_view method, float seconds);
    // The same, the method named by its member pointer (`call_later(&boss::checkmagia, 2)`),
    // turned into its index while compiling: one its class's table does not list does not
    // compile (method_table.h). A method of a class this behaviour is not logs an error.
    void call_later(method_id method, float seconds);
    // Starts a timed sequence; it runs now up to its first wait.
    void start_sequence(sequence s);
    // Writes one line to the debug log.
    void log(std::string_view line) const;

    // Game time in seconds, and the length of the current step (inside a physics step or a
    // physics event, the physics step).
    double time() const;
    float delta_time() const;

private:
    friend class world;
    entity* m_entity = nullptr;
    const behaviour_type* m_type = nullptr;
};

}  // namespace kairon
