#include "story/ostrel.h"

namespace kairon::story {

void ostrel::describe(type_builder<ostrel>& t) {
    describe_family(t);
}

sequence ostrel::startDeath() {
    co_await wait(2.0f);
    audioSource2->play();  // filled by the first hit; before one, the sequence stops here
    fresh_animator().play("dead");
}

}  // namespace kairon::story
