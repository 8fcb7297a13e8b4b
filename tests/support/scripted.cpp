/*
 * Runs a test's own functions as an entity's events: each event is logged if verbose, then the
 * entity's name is looked up in one shared map and the function stored for that event, if set, is
 * called.
 */
#include "support/scripted.h"

namespace kairon::testing {

// Built on first use and shared by every world, so entries left by one test also act on same-named
// entities in the next.
std::map<std::string, scripted::hooks>& scripted::script() {
    static std::map<std::string, hooks> s;
    return s;
}

void scripted::describe(type_builder<scripted>& t) {
    t.field("verbose", &scripted::verbose)
        .field("target", &scripted::target)
        .field("partner", &scripted::partner)
        .field("tmpl", &scripted::tmpl)
        .field("count", &scripted::count)
        .field("delay", &scripted::delay)
        .field("text", &scripted::text);
}

void scripted::run(const char* what, std::function<void(scripted&)> hooks::*h) {
    if (verbose) log(what);
    auto it = script().find(self().name());
    // A hook must not erase its own entry, which would destroy the function while it runs.
    if (it != script().end() && it->second.*h) (it->second.*h)(*this);
}

void scripted::run2(const char* what, std::function<void(scripted&, const collider_ref&)> hooks::*h,
                    const collider_ref& o) {
    if (verbose) log(std::string(what) + " " + o.entity()->name());
    // Trigger end passes null, having no slot in hooks: it is logged, then stops before the null
    // member pointer is applied.
    if (!h) return;
    auto it = script().find(self().name());
    if (it != script().end() && it->second.*h) (it->second.*h)(*this, o);
}

const catalogue& test_catalogue() {
    static const catalogue c = [] {
        catalogue t;
        t.add<scripted>("scripted");
        return t;
    }();
    return c;
}

}  // namespace kairon::testing
