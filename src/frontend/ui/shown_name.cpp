/*
 * Looks the named entity up afresh at each call, so the shown words follow it as it appears, gains
 * a name or goes.
 */
#include "frontend/ui/shown_name.h"

#include "engine/entity.h"
#include "engine/world.h"

namespace kairon::frontend {

const std::string& shown_text(const world& w, const entity& label) {
    const ui_desc* ui = label.ui();
    if (ui && !ui->text_name_of.empty())
        if (const entity* named = w.find(ui->text_name_of).get())
            if (!named->display_name().empty()) return named->display_name();
    return label.ui_text();
}

}  // namespace kairon::frontend
