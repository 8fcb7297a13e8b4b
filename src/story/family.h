// Helpers the story families share.
#pragma once

#include <cstdint>

namespace kairon::game {

// Family members register the fields they inherit under their own names ("groundCheckostrix",
// "groundCheckdoc"); the catalogue wants a pointer to a member of the registering type, so a
// base member's pointer is converted here.
template <class Member, class Field, class Base>
constexpr Field Member::*member_of(Field Base::*field) {
    return field;
}

// health - damage as the game's 32-bit health wraps: damage is never validated, and an
// extreme value must not be undefined behaviour.
constexpr std::int32_t after_damage(std::int32_t health, std::int32_t damage) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(health) -
                                     static_cast<std::uint32_t>(damage));
}

}  // namespace kairon::game
