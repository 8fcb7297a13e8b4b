/*
 * Answers two commands from the assets folder: one validates the assets and counts what was
 * loaded, the other prints the build order with indices from 0. Results go to out and problems to
 * err.
 */
#include "app/commands.h"

#include "engine/scene_loader.h"
#include "game/catalogue.h"

namespace kairon::app {

int run_check(const std::string& assets_dir, std::ostream& out, std::ostream& err) {
    const asset_check checked = check_all_assets(assets_dir, game::game_catalogue());
    for (const auto& p : checked.problems) err << "kairon: " << p << '\n';
    // The missing library decides the status, not the problem list, which has been printed in full
    // by now.
    if (!checked.library) return 2;
    const asset_library* lib = checked.library.get();
    out << "ok: " << lib->scenes.size() << " scenes, " << lib->templates.size() << " templates, "
        << game::game_catalogue().types().size() << " behaviour types\n";
    return 0;
}

int run_scenes(const std::string& assets_dir, std::ostream& out, std::ostream& err) {
    try {
        const project p = load_project(assets_dir + "/project.json");
        for (std::size_t i = 0; i < p.build_order.size(); ++i)
            out << i << ' ' << p.build_order[i] << '\n';
        // Failures other than load_error pass through to main, which ends with status 1.
        return 0;
    } catch (const load_error& e) {
        err << "kairon: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace kairon::app
