// Scenes and templates as the loader leaves them: checked, with every name resolved, ready
// for the world to instantiate. Entities are numbered in pre-order (a parent before its
// children, siblings in file order) within their scene or template; references in field
// values point at those numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace kairon {

struct behaviour_type;
struct field_info;
struct entity_template;

// One authored value of a behaviour field.
struct field_value {
    const field_info* field = nullptr;
    bool b = false;
    std::int32_t i = 0;
    float f = 0;
    std::string s;
    int target = -1;      // entity references: pre-order number in the scope
    int audio_index = 0;  // audio-source references
    const entity_template* tmpl = nullptr;
    gradient grad;
    colour col;
};

struct behaviour_desc {
    const behaviour_type* type = nullptr;
    std::vector<field_value> fields;
};

// A part of an entity's description that the instances of a template share with it: reading
// goes to the one copy, and writing through a part that is shared makes a copy of its own
// first. An instance is mostly its template's parts and its own place and name, so a scene of
// thousands of instances holds each animator, sprite and UI element once. Empty unless set,
// as an optional would be.
template <class T>
class shared_part {
public:
    shared_part() = default;
    shared_part(T v) : m_p(std::make_shared<T>(std::move(v))) {}  // NOLINT: as optional's
    shared_part& operator=(T v) {
        m_p = std::make_shared<T>(std::move(v));
        return *this;
    }
    explicit operator bool() const { return m_p != nullptr; }
    bool has_value() const { return m_p != nullptr; }
    void reset() { m_p.reset(); }
    const T& operator*() const { return *m_p; }
    const T* operator->() const { return m_p.get(); }
    T& operator*() { return own(); }
    T* operator->() { return &own(); }

private:
    T& own() {
        if (m_p.use_count() > 1) m_p = std::make_shared<T>(*m_p);
        return *m_p;
    }
    std::shared_ptr<T> m_p;
};

struct entity_desc {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    vec3 position;
    vec3 rotation;
    std::string template_name;  // the template this entity was expanded from, if any
    std::string display_name;   // the name a player reads ("Gundar Ablaze"); empty: none
    std::optional<body_desc> body;
    std::vector<collider_desc> colliders;
    std::vector<audio_desc> audio;
    shared_part<animator_desc> animator;
    shared_part<sprite_desc> sprite;
    shared_part<ui_desc> ui;
    std::vector<behaviour_desc> behaviours;
    std::vector<entity_desc> children;
};

struct entity_template {
    std::string name;
    std::string file;
    entity_desc root;
};

// A parallax layer behind the world: the sheet's frame repeated across, `height` units tall
// with its bottom edge at world y `y`, moving by `parallax` times the camera (0 fixed to the
// screen, 1 with the world) and sliding left by `drift` units a second of game time on its
// own (clouds, a sky). It plays its tag's frames in a loop. A layer that does not repeat is one
// picture centred on `x` (a figure on the title). Only the window reads any of this.
struct backdrop_layer {
    const sprite_sheet* sheet = nullptr;
    float parallax = 0;
    float height = 10;
    float y = 0;
    float drift = 0;
    bool repeat = true;
    float x = 0;
    std::string tag;  // empty: the sheet's default tag
};

// The part of the world a camera may show, in units; a scene without one is not clamped.
struct scene_bounds {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// A cue the window shows when a place of the scene first comes into view ("jump" at a pit's
// lip, "fire" where the first enemy stands), until the player has done that.
struct scene_prompt {
    std::string action;  // "jump" or "fire"
    vec2 at;             // world units
};

struct scene_desc {
    std::string name;
    std::string file;
    std::vector<entity_desc> entities;
    // What the window shows around the game; never read by a behaviour, never an entity.
    std::string display_name;              // the title card's text; empty: no card
    std::string campaign;                  // "story", "super" or empty: remembered as progress
    std::string music;                     // a track of assets/music, or empty: silence
    std::optional<scene_bounds> bounds;    // the camera stays inside
    std::string frame_tag;                 // the camera keeps the nearest entity so tagged in view
    std::vector<backdrop_layer> backdrop;  // far to near
    std::string ambient;                   // the air the window draws ("snow"); empty: none
    std::vector<scene_prompt> prompts;     // in the order the player meets them
};

// The physics an entity and its children bring into a world: bodies (their own, and the
// static one of colliders with no body above them) and Box2D shapes (see k_max_bodies).
struct physics_need {
    std::size_t bodies = 0;
    std::size_t shapes = 0;
    physics_need& operator+=(const physics_need& o) {
        bodies += o.bodies;
        shapes += o.shapes;
        return *this;
    }
};
// `carried`: an ancestor has a body, which the colliders ride on.
physics_need physics_need_of(const entity_desc& d, bool carried = false);

// A template held in a behaviour field; empty unless scene data set it.
class template_ref {
public:
    template_ref() = default;
    explicit template_ref(const entity_template* t) : m_tmpl(t) {}
    template_ref(const template_ref& o) : m_tmpl(o.m_tmpl), m_label(o.m_label) {}
    template_ref& operator=(const template_ref& o) {
        m_tmpl = o.m_tmpl;
        if (!m_label) m_label = o.m_label;
        return *this;
    }
    explicit operator bool() const { return m_tmpl != nullptr; }
    const entity_template* get() const { return m_tmpl; }
    // The template; throws missing_reference when empty.
    const entity_template& operator*() const;
    void set_label(const struct field_label* l) { m_label = l; }

private:
    const entity_template* m_tmpl = nullptr;
    const struct field_label* m_label = nullptr;
};

}  // namespace kairon
