// Helpers the story families share.
#pragma once

namespace kairon::game {

// Family members register the fields they inherit under their own names ("groundCheckostrix",
// "groundCheckdoc"); the catalogue wants a pointer to a member of the registering type, so a
// base member's pointer is converted here.
template <class Member, class Field, class Base>
constexpr Field Member::*member_of(Field Base::*field) {
    return field;
}

}  // namespace kairon::game
