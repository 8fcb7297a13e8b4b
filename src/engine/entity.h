// An entity of a scene: name, tag, layer, active flag, place in a hierarchy, local position
// and Euler rotation (degrees), and its parts: behaviours in order, audio sources in order,
// an animator, a body, colliders, a sprite and a UI element. Entities are made by the world
// (with a scene or from a template) and removed by it at the end of the frame in which they
// were destroyed; everything else holds them through ref<entity>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/block_pool.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace kairon {

class behaviour;
class world;

class entity {
public:
    entity(kairon::world& w, std::string name);
    ~entity();
    // Entities lie in creation order in shared blocks (see block_pool.h): a frame walks them so.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p) noexcept;
    entity(const entity&) = delete;
    entity& operator=(const entity&) = delete;

    const std::string& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void set_tag(std::string tag) { m_tag = std::move(tag); }
    int layer() const { return m_layer; }
    void set_layer(int layer) { m_layer = layer; }

    // Active flag. An inactive entity (or one under an inactive parent) runs no steps and
    // its colliders meet nothing.
    bool active_self() const { return m_active; }
    bool active() const {
        for (const entity* e = this; e; e = e->m_parent)
            if (!e->m_active) return false;
        return true;
    }
    void set_active(bool active);

    entity* parent() const { return m_parent; }
    const pool_vector<entity*>& children() const { return m_children; }
    entity* child(std::string_view name) const;

    // Placement. Local values are relative to the parent; the others are in the world.
    vec3 local_position() const { return m_position; }
    vec3 local_rotation() const { return m_rotation; }
    void set_local_position(vec3 p);
    void set_local_rotation(vec3 degrees);
    vec3 position() const { return m_parent ? placed().position : m_position; }
    vec3 rotation() const { return m_parent ? placed().rotation : m_rotation; }  // degrees
    void set_position(vec3 p);
    void set_rotation(vec3 degrees);
    mat3 world_matrix() const;
    vec3 right() const;  // world direction of the entity's own +x
    vec3 up() const;     // world direction of the entity's own +y
    // Moves by an offset given in the entity's own (rotated) frame.
    void translate(vec3 offset);

    // Parts.
    template <class T>
    ref<T> get() const;  // the first behaviour of type T, absent when none
    const pool_vector<std::unique_ptr<behaviour>>& behaviours() const { return m_behaviours; }
    // Audio source by index; past the end throws missing_reference.
    ref<audio_source> audio(std::size_t index) const;
    std::size_t audio_count() const { return m_audio.size(); }
    ref<kairon::animator> animator() const;
    ref<kairon::body> body() const;
    const pool_vector<collider>& colliders() const { return m_colliders; }
    const sprite_desc* sprite() const { return m_sprite; }
    const ui_desc* ui() const { return m_ui; }
    // The UI text shown: what game code set last, else the authored text.
    const std::string& ui_text() const;
    void set_ui_text(std::string text) {
        m_text = std::move(text);
        m_text_set = true;
    }
    ref<kairon::slider> slider() const;
    ref<kairon::image> image() const;
    ref<kairon::joystick> joystick() const;

    entity_id id() const { return m_id; }
    ref<entity> handle() const { return {m_id, const_cast<entity*>(this)}; }
    kairon::world& world() const { return *m_world; }
    bool destroyed() const { return m_destroyed; }
    bool started() const { return m_started; }
    // The template this entity was made from, or empty.
    const std::string& template_name() const { return m_template; }
    // The name a player reads, from the entity's description; empty when it has none. Only
    // the window shows it: the game and its trace go by `name()`.
    const std::string& display_name() const { return *m_display_name; }

    // Path from the top of the scene, names joined by '/'.
    std::string path() const;

private:
    friend class world;
    friend class physics_world;
    void touch_transform();

    // World placement, worked out on first use after a change to this entity or one above it.
    struct placement {
        mat3 matrix;
        vec3 position;
        vec3 rotation;  // Euler angles, degrees
    };
    const placement& placed() const { return m_placed_ok ? m_placed : place(); }
    const placement& place() const;
    // This entity's placement and its subtree's are out of date (physics moved it).
    void drop_placement() const;

    // What every frame reads comes first, together: a world of many entities walks them all.
    kairon::world* m_world;
    entity* m_parent = nullptr;
    vec3 m_position;
    vec3 m_rotation;
    bool m_active = true;
    bool m_destroyed = false;
    bool m_started = false;
    mutable bool m_placed_ok = false;
    bool m_pose_changed = false;  // moved by game code since the last physics sync
    bool m_sync_queued = false;   // waiting in the physics world's list of what moved
    int m_layer = 0;
    entity_id m_id;
    mutable placement m_placed;
    // The turn of m_rotation alone, kept while m_rotation stays the same: most moves do not turn.
    mutable mat3 m_turn;
    mutable vec3 m_turn_of;
    mutable bool m_turn_ok = false;
    pool_vector<entity*> m_children;
    std::string m_name;
    std::string m_tag = "Untagged";
    std::string m_template;
    const std::string* m_display_name = &k_no_name;
    static inline const std::string k_no_name;

    // The lists come from the entities' pool too (block_pool.h): a torn-down scene hands its
    // memory back a block at a time.
    pool_vector<std::unique_ptr<behaviour>> m_behaviours;
    pool_vector<std::unique_ptr<audio_source>> m_audio;
    std::unique_ptr<kairon::animator> m_animator;
    std::unique_ptr<kairon::body> m_body;
    kairon::body* m_carrier = nullptr;  // the body its colliders ride on
    pool_vector<collider> m_colliders;
    const sprite_desc* m_sprite = nullptr;
    const ui_desc* m_ui = nullptr;
    std::unique_ptr<kairon::slider> m_slider;
    std::unique_ptr<kairon::image> m_image;
    std::unique_ptr<kairon::joystick> m_joystick;
    std::string m_text;
    bool m_text_set = false;
    ref<entity> m_button_target;  // the entity whose behaviour a button calls
    std::uint32_t m_pending = 0;  // delayed calls and sequences waiting in the world's queue
};

// field = the entity's audio source `index`. Past the end it throws the missing-reference
// error in its one form, naming the field that wanted it:
// missing reference: ostrel.audioSource2 (no audio source 1 on "Foe").
void take_audio(const entity& e, ref<audio_source>& field, std::size_t index);

template <class T>
ref<T> entity::get() const {
    for (const auto& b : m_behaviours)
        if (auto* p = dynamic_cast<T*>(b.get())) return {m_id, p};
    return {};
}

}  // namespace kairon
