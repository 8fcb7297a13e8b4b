// What a typed delayed call refuses while it compiles, one case a build (KAIRON_CASE, from
// cmake/compile_fail.cmake): case 0 is the file as it should be and must build; every other
// case is one mistake and must fail with the message its check looks for.
#include "engine/behaviour.h"
#include "engine/method_table.h"

namespace kairon {

class lamp : public behaviour {
public:
    void on() {}
    void off() {}  // not listed
    void dim(int) {}
    void go();

    static constexpr method_table callable {
        method{"on", &lamp::on},
#if KAIRON_CASE == 3
            method{"on", &lamp::off},  // a name twice
#endif
    };
};

class flicker : public lamp {
public:
    void blink() {}
    void go();
};

#if KAIRON_CASE == 5
// A table lists the methods its own class declares; a base's are in the base's table.
class strobe : public lamp {
public:
    static constexpr method_table callable = lamp::callable.with<strobe>(method{"off", &lamp::off});
};
#endif

void lamp::go() {
    call_later(&lamp::on, 1);
#if KAIRON_CASE == 1
    call_later(&lamp::off, 1);  // not in lamp's table
#elif KAIRON_CASE == 4
    call_later(&lamp::dim, 1);  // takes an argument
#endif
}

void flicker::go() {
    call_later(&flicker::on, 1);  // lamp's, by lamp's table
#if KAIRON_CASE == 2
    call_later(&flicker::blink, 1);  // flicker has no table of its own
#endif
}

}  // namespace kairon
