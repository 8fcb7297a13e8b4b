// What the game's families of behaviours share: a member registers the fields it inherits
// under their names in scene data, and a family lists its members once, as a type list.
#pragma once

namespace kairon::flow {

// The catalogue wants a pointer to a member of the registering type; a base member's pointer
// is converted here.
template <class Member, class Field, class Base>
constexpr Field Member::*member_of(Field Base::*field) {
    return field;
}

// Behaviour types in a fixed order. `each(f)` calls f.template operator()<T>() for each T.
template <class... T>
struct type_list {
    template <class F>
    static void each(F&& f) {
        (f.template operator()<T>(), ...);
    }
};

}  // namespace kairon::flow
