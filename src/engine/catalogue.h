// The catalogue of behaviour types. Each type registers its fields (name, kind, and whether
// scene data may set it) through a static `describe(type_builder<T>&)`, and its callable
// methods are its class's method table, `T::callable` (method_table.h), laid out by the
// table's indices with their names filed beside them. The scene loader checks scene data
// against it, delayed calls and animation events find their method in it, and the engine
// labels every reference field with it so that a missing reference names its field.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/entity.h"
#include "engine/handle.h"
#include "engine/method_table.h"
#include "engine/scene_desc.h"
#include "engine/ui.h"

namespace kairon {

enum class field_kind {
    boolean,
    int32,
    float32,
    string,
    colour,
    gradient,
    template_ref,
    entity_ref,
    behaviour_ref,
    audio_ref,
    animator_ref,
    body_ref,
    slider_ref,
    image_ref,
    joystick_ref
};
const char* kind_name(field_kind k);

// Maps scene numbers of one instantiation to the entities made for them.
struct instance_scope {
    const std::vector<entity*>* entities = nullptr;
    entity* at(int index) const {
        return index >= 0 && index < static_cast<int>(entities->size()) ? (*entities)[index]
                                                                        : nullptr;
    }
};

struct field_info {
    std::string name;
    field_kind kind = field_kind::int32;
    bool tunable = true;  // scene data may set it
    // Behaviour references: whether a behaviour is of the type the field looks for.
    std::function<bool(const behaviour&)> target_is;
    std::unique_ptr<field_label> label;
    std::function<void(behaviour&, const field_value&, const instance_scope&)> apply;
    std::function<void(behaviour&)> stamp;            // labels a reference field
    std::function<bool(const entity_desc&)> accepts;  // a reference target carries what it needs
    std::function<void(behaviour&)> clear;            // empties a reference field (tests)
    // The entity a reference field points at (the owner of a component), null when absent (tests).
    std::function<const entity*(const behaviour&)> target;
};

struct method_info {
    std::string name;
    void (*invoke)(behaviour&);  // made for this one method: no member pointer to read first
};

struct behaviour_type {
    std::string name;
    std::function<std::unique_ptr<behaviour>()> make;
    std::vector<std::unique_ptr<field_info>> fields;
    std::vector<method_info> methods;  // by their index in the type's method table
    std::unordered_map<std::string_view, std::size_t> method_index;
    // The method tables its methods come from, the root first: a method's index, found in one
    // of them, holds here.
    std::vector<const void*> tables;
    // Has a physics step, a frame step of its own (false: the default, which does nothing).
    bool physics_step = true;
    bool frame_step = true;

    const field_info* field(std::string_view n) const;
    const method_info* method(std::string_view n) const;
    // The index of the method of that name, or no_method.
    static constexpr std::uint32_t no_method = ~std::uint32_t{0};
    std::uint32_t method_of(std::string_view n) const;
    // Whether its methods include those of that method table, at that table's indices.
    bool lays_out(const void* table) const {
        for (const void* t : tables)
            if (t == table) return true;
        return false;
    }
    bool is(const behaviour& b) const;
};

template <class T>
struct is_ref : std::false_type {};
template <class U>
struct is_ref<ref<U>> : std::true_type {
    using target = U;
};

template <class T>
class type_builder {
public:
    explicit type_builder(behaviour_type& t) : m_type(t) {}

    // A field that scene data may set.
    template <class M>
    type_builder& field(std::string name, M T::*member) {
        return add(std::move(name), member, true);
    }
    // A field of internal state: never set by scene data, still labelled for error messages.
    template <class M>
    type_builder& internal(std::string name, M T::*member) {
        return add(std::move(name), member, false);
    }

private:
    template <class M>
    type_builder& add(std::string name, M T::*member, bool tunable);

    behaviour_type& m_type;
};

class catalogue {
public:
    template <class T>
    behaviour_type& add(std::string name);
    // Under the name the type gives itself, `T::type_name`.
    template <class T>
    behaviour_type& add() {
        return add<T>(T::type_name);
    }

    const behaviour_type* find(std::string_view name) const;
    template <class T>
    const behaviour_type* of() const {
        auto it = m_by_cpp.find(typeid(T));
        return it == m_by_cpp.end() ? nullptr : it->second;
    }
    const std::vector<std::unique_ptr<behaviour_type>>& types() const { return m_types; }
    // Makes a behaviour of a type with its defaults and its reference fields labelled.
    std::unique_ptr<behaviour> make(const behaviour_type& t) const;

    // A project.json setting the registered behaviours read: the loader refuses a project
    // without it, so what `kairon check` accepts the program can run.
    void require_setting(std::string key) { m_required_settings.push_back(std::move(key)); }
    const std::vector<std::string>& required_settings() const { return m_required_settings; }

private:
    std::vector<std::string> m_required_settings;
    std::vector<std::unique_ptr<behaviour_type>> m_types;
    std::map<std::string, behaviour_type*, std::less<>> m_by_name;
    std::map<std::type_index, behaviour_type*> m_by_cpp;
};

// ---- implementation details of the templates above ----

namespace detail {
entity* checked_target(const field_value& v, const instance_scope& scope);
bool desc_has_audio(const entity_desc& d, int index);

template <const auto& table, std::size_t i>
void run_method(behaviour& b) {
    using owner = typename std::remove_cvref_t<decltype(table)>::owner;
    (static_cast<owner&>(b).*table.own[i].fn)();
}
template <const auto& table, std::size_t... i>
void add_own_methods(behaviour_type& t, std::index_sequence<i...>) {
    (t.methods.push_back({std::string(table.own[i].name), &run_method<table, i>}), ...);
}
// The base's methods first, so each keeps the index its table gave it.
template <class T, const auto& table>
void lay_out(behaviour_type& t) {
    using info = std::remove_cvref_t<decltype(table)>;
    static_assert(std::is_base_of_v<typename info::owner, T>,
                  "a type's methods come from its own classes");
    if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(*table.base)>, no_table>)
        lay_out<T, *table.base>(t);
    t.tables.push_back(&table);
    add_own_methods<table>(t, std::make_index_sequence<std::tuple_size_v<decltype(info::own)>>{});
}
}  // namespace detail

template <class T>
template <class M>
type_builder<T>& type_builder<T>::add(std::string name, M T::*member, bool tunable) {
    auto info = std::make_unique<field_info>();
    info->name = name;
    info->tunable = tunable;
    info->label = std::make_unique<field_label>(field_label{m_type.name, name});
    const field_label* label = info->label.get();
    if constexpr (std::is_same_v<M, bool>) {
        info->kind = field_kind::boolean;
        info->apply = [member](behaviour& b, const field_value& v, const instance_scope&) {
            static_cast<T&>(b).*member = v.b;
        };
    } else if constexpr (std::is_same_v<M, std::int32_t>) {
        info->kind = field_kind::int32;
        info->apply = [member](behaviour& b, const field_value& v, const instance_scope&) {
            static_cast<T&>(b).*member = v.i;
        };
    } else if constexpr (std::is_same_v<M, float>) {
        info->kind = field_kind::float32;
        info->apply = [member](behaviour& b, const field_value& v, const instance_scope&) {
            static_cast<T&>(b).*member = v.f;
        };
    } else if constexpr (std::is_same_v<M, std::string>) {
        info->kind = field_kind::string;
        info->apply = [member](behaviour& b, const field_value& v, const instance_scope&) {
            static_cast<T&>(b).*member = v.s;
        };
    } else if constexpr (std::is_same_v<M, colour>) {
        info->kind = field_kind::colour;
        info->apply = [member](behaviour& b, const field_value& v, const instance_scope&) {
            static_cast<T&>(b).*member = v.col;
        };
    } else if constexpr (std::is_same_v<M, gradient>) {
        info->kind = field_kind::gradient;
        info->apply = [member](behaviour& b, const field_value& v, const instance_scope&) {
            static_cast<T&>(b).*member = v.grad;
        };
    } else if constexpr (std::is_same_v<M, template_ref>) {
        info->kind = field_kind::template_ref;
        info->apply = [member](behaviour& b, const field_value& v, const instance_scope&) {
            static_cast<T&>(b).*member = template_ref(v.tmpl);
        };
        info->stamp = [member, label](behaviour& b) {
            (static_cast<T&>(b).*member).set_label(label);
        };
        info->clear = [member](behaviour& b) { static_cast<T&>(b).*member = template_ref(); };
    } else if constexpr (is_ref<M>::value) {
        using U = typename is_ref<M>::target;
        info->stamp = [member, label](behaviour& b) {
            (static_cast<T&>(b).*member).set_label(label);
        };
        info->clear = [member](behaviour& b) { (static_cast<T&>(b).*member).reset(); };
        info->target = [member](const behaviour& b) -> const entity* {
            const auto& r = static_cast<const T&>(b).*member;
            return r ? r.owner().resolve() : nullptr;
        };
        if constexpr (std::is_same_v<U, entity>) {
            info->kind = field_kind::entity_ref;
            info->accepts = [](const entity_desc&) { return true; };
            info->apply = [member](behaviour& b, const field_value& v, const instance_scope& s) {
                entity* e = detail::checked_target(v, s);
                static_cast<T&>(b).*member = e->handle();
            };
        } else if constexpr (std::is_same_v<U, audio_source>) {
            info->kind = field_kind::audio_ref;
            info->accepts = [](const entity_desc& d) { return !d.audio.empty(); };
            info->apply = [member](behaviour& b, const field_value& v, const instance_scope& s) {
                entity* e = detail::checked_target(v, s);
                static_cast<T&>(b).*member = e->audio(static_cast<std::size_t>(v.audio_index));
            };
        } else if constexpr (std::is_same_v<U, animator>) {
            info->kind = field_kind::animator_ref;
            info->accepts = [](const entity_desc& d) { return d.animator.has_value(); };
            info->apply = [member](behaviour& b, const field_value& v, const instance_scope& s) {
                static_cast<T&>(b).*member = detail::checked_target(v, s)->animator();
            };
        } else if constexpr (std::is_same_v<U, body>) {
            info->kind = field_kind::body_ref;
            info->accepts = [](const entity_desc& d) { return d.body.has_value(); };
            info->apply = [member](behaviour& b, const field_value& v, const instance_scope& s) {
                static_cast<T&>(b).*member = detail::checked_target(v, s)->body();
            };
        } else if constexpr (std::is_same_v<U, slider>) {
            info->kind = field_kind::slider_ref;
            info->accepts = [](const entity_desc& d) { return d.ui && d.ui->has_slider; };
            info->apply = [member](behaviour& b, const field_value& v, const instance_scope& s) {
                static_cast<T&>(b).*member = detail::checked_target(v, s)->slider();
            };
        } else if constexpr (std::is_same_v<U, image>) {
            info->kind = field_kind::image_ref;
            info->accepts = [](const entity_desc& d) { return d.ui && d.ui->has_image; };
            info->apply = [member](behaviour& b, const field_value& v, const instance_scope& s) {
                static_cast<T&>(b).*member = detail::checked_target(v, s)->image();
            };
        } else if constexpr (std::is_same_v<U, joystick>) {
            info->kind = field_kind::joystick_ref;
            info->accepts = [](const entity_desc& d) { return d.ui && d.ui->has_joystick; };
            info->apply = [member](behaviour& b, const field_value& v, const instance_scope& s) {
                static_cast<T&>(b).*member = detail::checked_target(v, s)->joystick();
            };
        } else {
            static_assert(std::is_base_of_v<behaviour, U>, "unsupported reference field");
            info->kind = field_kind::behaviour_ref;
            info->target_is = [](const behaviour& probe) {
                return dynamic_cast<const U*>(&probe) != nullptr;
            };
            info->apply = [member](behaviour& b, const field_value& v, const instance_scope& s) {
                static_cast<T&>(b).*member = detail::checked_target(v, s)->template get<U>();
            };
        }
    } else {
        static_assert(sizeof(M) == 0, "unsupported field type");
    }
    m_type.fields.push_back(std::move(info));
    return *this;
}

}  // namespace kairon

namespace kairon {

namespace detail {
// Whether T leaves the physics step or the frame step as the base class has it (an override out
// of reach here counts as one of its own).
template <class T>
constexpr bool default_physics_step() {
    if constexpr (requires { &T::on_physics_step; })
        return std::is_same_v<decltype(&T::on_physics_step), void (behaviour::*)()>;
    else
        return false;
}
template <class T>
constexpr bool default_frame_step() {
    if constexpr (requires { &T::on_frame; })
        return std::is_same_v<decltype(&T::on_frame), void (behaviour::*)()>;
    else
        return false;
}
}  // namespace detail

template <class T>
behaviour_type& catalogue::add(std::string name) {
    auto t = std::make_unique<behaviour_type>();
    t->name = std::move(name);
    t->physics_step = !detail::default_physics_step<T>();
    t->frame_step = !detail::default_frame_step<T>();
    t->make = [] { return std::unique_ptr<behaviour>(new T()); };
    type_builder<T> builder(*t);
    T::describe(builder);
    if constexpr (requires { T::callable; }) {
        detail::lay_out<T, T::callable>(*t);
        for (std::size_t i = 0; i < t->methods.size(); ++i) t->method_index[t->methods[i].name] = i;
    }
    behaviour_type& ref_to = *t;
    m_by_name[ref_to.name] = &ref_to;
    m_by_cpp[typeid(T)] = &ref_to;
    m_types.push_back(std::move(t));
    return ref_to;
}

}  // namespace kairon
