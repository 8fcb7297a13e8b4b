// The link button's behaviour: a UI button wired to OpenURLOnClick opens websiteAddress in the
// system browser, exactly as authored.
#pragma once

#include <string>

#include "engine/catalogue.h"
#include "engine/world.h"

namespace kairon::ads {

class OpenURL : public behaviour {
public:
    static constexpr const char* type_name = "OpenURL";
    std::string websiteAddress;  // set per button in scene data

    static void describe(type_builder<OpenURL>& t);

    // Hands the address to the browser unchanged: no checks, no escaping, and never a shell.
    void OpenURLOnClick();

    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"OpenURLOnClick", &OpenURL::OpenURLOnClick}};
};

}  // namespace kairon::ads
