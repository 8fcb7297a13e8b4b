// What the game's families of behaviours share: a member registers the fields it inherits
// under their names in scene data, and a family lists its members once, as a type list, from
// which their registration and any order over them are made.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/catalogue.h"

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
    static constexpr std::size_t size = sizeof...(T);
    template <class F>
    static void each(F&& f) {
        (f.template operator()<T>(), ...);
    }
    // f.template operator()<T>() for each T, collected into an array in the list's order.
    template <class F>
    static constexpr auto gather(F&& f) {
        return std::array{f.template operator()<T>()...};
    }
};

// The lists' members, one list after the other.
template <class... Lists>
struct joined;
template <class... A>
struct joined<type_list<A...>> {
    using type = type_list<A...>;
};
template <class... A, class... B, class... Rest>
struct joined<type_list<A...>, type_list<B...>, Rest...> {
    using type = typename joined<type_list<A..., B...>, Rest...>::type;
};
template <class... Lists>
using join = typename joined<Lists...>::type;

// Registers every member of the list under its own `type_name`.
template <class List>
void add_all(catalogue& types) {
    List::each([&]<class T>() { types.add<T>(); });
}

// One entry per member, with its rank, sorted by rank: ranks 1 to N, each once, or it does
// not compile (see the static_assert where it is used).
template <class Entry, std::size_t N>
constexpr std::array<Entry, N> by_rank(std::array<Entry, N> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.rank < b.rank; });
    return entries;
}
template <class Entry, std::size_t N>
constexpr bool ranked_one_to_n(const std::array<Entry, N>& sorted) {
    for (std::size_t i = 0; i < N; ++i)
        if (sorted[i].rank != static_cast<int>(i) + 1) return false;
    return true;
}

}  // namespace kairon::flow
