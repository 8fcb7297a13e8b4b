// A behaviour method named by its member pointer instead of by its name: the key under which
// the catalogue files each callable method, so game code can schedule a call that the
// compiler checks (the method exists, takes nothing, returns nothing) while scene data and
// animation events keep naming methods by string.
#pragma once

#include <array>
#include <cstring>

namespace kairon {

struct method_key {
    // Member pointers of single-inheritance classes are one or two words on every ABI we
    // build for; a base class's method keeps its bytes when seen through a derived class.
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};

    template <class T>
    static method_key of(void (T::*fn)()) {
        static_assert(sizeof(fn) <= sizeof(bytes), "member pointer larger than two words");
        method_key k;
        std::memcpy(k.bytes.data(), &fn, sizeof(fn));
        return k;
    }
    bool operator==(const method_key&) const = default;
};

}  // namespace kairon
