#include "flow/closing_screen.h"

namespace kairon::flow {

void closing_screen::describe(type_builder<closing_screen>& t) {
    t.field("titleScene", &closing_screen::titleScene)
        .field("returnDelay", &closing_screen::returnDelay);
}

void closing_screen::on_start() {
    // A jump held through the last fight's end must not skip the screen.
    m_space_held = world().input().key("space");
    if (returnDelay > 0) call_later(&closing_screen::BackToTitle, returnDelay);
}

void closing_screen::on_frame() {
    const bool space = world().input().key("space");
    if (space && !m_space_held) BackToTitle();
    m_space_held = space;
}

void closing_screen::BackToTitle() {
    world().load_scene(titleScene);
}

}  // namespace kairon::flow
