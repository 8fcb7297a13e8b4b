/*
 * Moves settings and progress between the public fields and the store. load has to run before a
 * save, or the defaults would replace what the player had kept.
 */
#include "frontend/platform/player_records.h"

#include <string>

#include "engine/world.h"

namespace kairon::frontend {

void player_records::load(const asset_library& assets) {
    if (!m_store) return;
    settings = load_settings(*m_store, m_err);
    progress = load_progress(*m_store, assets, m_err);
}

void player_records::save_settings() const {
    if (m_store) frontend::save_settings(*m_store, settings, m_err);
}

void player_records::save_all() const {
    if (!m_store) return;
    frontend::save_settings(*m_store, settings, m_err);
    save_progress(*m_store, progress, m_err);
}

void player_records::reached(const asset_library& assets, std::string_view scene) {
    auto it = assets.scenes.find(scene);
    if (it == assets.scenes.end() || it->second->campaign.empty()) return;
    const std::string& campaign = it->second->campaign;
    const bool fresh = progress.reach(campaign, std::string(scene));
    // A scene reached before still counts as news when another campaign was played since: last
    // then moves back and is written.
    if (!fresh && progress.last == campaign) return;
    progress.last = campaign;
    if (m_store) save_progress(*m_store, progress, m_err);
}

}  // namespace kairon::frontend
