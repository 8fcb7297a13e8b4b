/*
 * Stands in for an ads service with two lists: the banners alive, and the ids in order of loading,
 * whose last entry is on screen. Calls are reported to the observers first, even when the id is
 * unknown.
 */
#include "frontend/platform/desktop_ads.h"

#include <algorithm>

#include "engine/world.h"

namespace kairon::frontend {

void desktop_ads::initialise(std::function<void(std::string_view)> done) {
    m_world.notify([](world_observer& o) { o.on_ads("init"); });
    if (done) done("ready");
}

ads_service::banner_id desktop_ads::create_banner(std::string_view unit, banner_size,
                                                  banner_position) {
    const std::string detail = "create " + std::string(unit) + " top standard";
    m_world.notify([&](world_observer& o) { o.on_ads(detail); });
    m_banners.push_back({m_next, std::string(unit), false});
    return m_next++;
}

void desktop_ads::load(banner_id id, const ad_request&) {
    m_world.notify([](world_observer& o) { o.on_ads("load"); });
    auto it = std::find_if(m_banners.begin(), m_banners.end(),
                           [&](const banner& b) { return b.id == id; });
    if (it == m_banners.end()) return;
    it->loaded = true;
    // A reloaded id moves to the end instead of appearing twice: loading 1, 2, 1 leaves 2, 1 and
    // shows 1.
    std::erase(m_load_order, id);
    m_load_order.push_back(id);
}

void desktop_ads::destroy(banner_id id) {
    m_world.notify([](world_observer& o) { o.on_ads("destroy"); });
    std::erase_if(m_banners, [&](const banner& b) { return b.id == id; });
    // With the id gone from both lists, the banner loaded before it shows again.
    std::erase(m_load_order, id);
}

// The pointer leads into m_banners, so creating or destroying a banner can invalidate it.
const desktop_ads::banner* desktop_ads::showing() const {
    if (m_load_order.empty()) return nullptr;
    const banner_id id = m_load_order.back();
    for (const banner& b : m_banners)
        if (b.id == id) return &b;
    return nullptr;
}

}  // namespace kairon::frontend
