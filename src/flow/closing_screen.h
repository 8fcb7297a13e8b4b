// The closing screen: after returnDelay seconds, or at once by its button or the key "space",
// it goes back to the title scene.
#pragma once

#include <string>

#include "engine/catalogue.h"
#include "engine/world.h"

namespace kairon::flow {

class closing_screen : public behaviour {
public:
    static constexpr const char* type_name = "closing_screen";
    std::string titleScene = "title";
    float returnDelay = 12.0f;  // seconds; 0 or less waits for the player

    static void describe(type_builder<closing_screen>& t);

    void on_start() override;
    void on_frame() override;

    void BackToTitle();

private:
    bool m_space_held = false;

public:
    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"BackToTitle", &closing_screen::BackToTitle}};
};

}  // namespace kairon::flow
