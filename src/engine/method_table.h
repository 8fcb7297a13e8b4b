// The methods a behaviour class lets delayed calls, animation events and buttons run, as a
// table the compiler holds. A class lists the methods it declares itself, in the order that
// gives each its index, and a class that adds methods to those it inherits extends its base's
// table, so a base method keeps its index in every class below it:
//
//     static constexpr method_table callable{
//         method{"jump", &boss::jump},
//         method{"shoot", &boss::shoot},
//     };
//     static constexpr method_table callable = boss::callable.with<tarsk>(method{"roar", ...});
//
// `call_later(&boss::jump, s)` turns its member pointer into that index while it compiles, by
// the table of the class that declares the method; one the table does not list does not
// compile. The catalogue lays every registered type's methods out by the same indices and
// files their names beside them, so scene data's names and game code's member pointers reach
// the same slot, and neither goes through the other at run time.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace kairon {

class behaviour;

// One callable method of class C: its name in scene data and the method it runs.
template <class C>
struct method {
    std::string_view name;
    void (C::*fn)();
};
template <class C>
method(const char*, void (C::*)()) -> method<C>;

namespace detail {
// Not constexpr: reaching it while compiling is the error a typed call gets when its member
// pointer is not in the table of its class, and the compiler's message names it.
void a_delayed_call_names_a_method_its_class_does_not_list();
void a_method_table_lists_a_name_twice();

struct no_table {
    static constexpr std::size_t size() { return 0; }
};
}  // namespace detail

// The methods of `Owner` after those of the table it extends (`Base`, none for a root).
template <class Owner, std::size_t N, class Base = detail::no_table>
struct method_table {
    using owner = Owner;
    const Base* base = nullptr;
    std::array<method<Owner>, N> own;

    // A root table: Owner's methods, indexed from 0.
    consteval method_table(std::same_as<method<Owner>> auto... m) requires(
        sizeof...(m) == N && std::is_same_v<Base, detail::no_table>)
        : own{m...} {
        for (std::size_t i = 0; i < N; ++i)
            for (std::size_t j = i + 1; j < N; ++j)
                if (own[i].name == own[j].name) detail::a_method_table_lists_a_name_twice();
    }
    consteval method_table(const Base* extended, std::array<method<Owner>, N> more)
        : base(extended), own(more) {
        for (const auto& m : own)
            if (base->has(m.name)) detail::a_method_table_lists_a_name_twice();
    }

    constexpr std::size_t size() const { return (base ? base->size() : 0) + N; }

    // The index of one of Owner's own methods; not listed: a compile error.
    consteval std::uint32_t index_of(void (Owner::*fn)()) const {
        for (std::size_t i = 0; i < N; ++i)
            if (own[i].fn == fn) return static_cast<std::uint32_t>(size() - N + i);
        detail::a_delayed_call_names_a_method_its_class_does_not_list();
        return 0;
    }
    // Whether `name` is taken, here or further up.
    consteval bool has(std::string_view name) const {
        for (const auto& m : own)
            if (m.name == name) return true;
        if constexpr (!std::is_same_v<Base, detail::no_table>)
            return base->has(name);
        else
            return false;
    }

    // This table followed by methods of the class D below it, which get the next indices.
    template <class D, class... M>
    consteval method_table<D, sizeof...(M), method_table> with(method<M>... more) const {
        static_assert((std::is_same_v<M, D> && ...), "a class lists the methods it declares");
        return {this, {method<D>{more.name, more.fn}...}};
    }
};
template <class C, class... M>
method_table(method<C>, method<M>...) -> method_table<C, 1 + sizeof...(M)>;

// A method named by its member pointer, resolved while compiling: the table of the class that
// declares it (`C::callable`) and the method's index there and in every class below it.
struct method_id {
    const void* table;
    std::uint32_t index;

    template <class C>
    consteval method_id(void (C::*fn)())  // implicit: `call_later(&boss::jump, s)` reads so
        : table(&C::callable), index(checked(fn)) {}

private:
    template <class C>
    static consteval std::uint32_t checked(void (C::*fn)()) {
        static_assert(std::is_base_of_v<behaviour, C>, "a delayed call runs a behaviour's method");
        static_assert(std::is_same_v<typename std::remove_cvref_t<decltype(C::callable)>::owner, C>,
                      "the class that declares this method lists no callable methods of its own");
        return C::callable.index_of(fn);
    }
};

}  // namespace kairon
