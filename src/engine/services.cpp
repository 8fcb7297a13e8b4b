/*
 * Turns ads and browser requests into notifications to the world's observers and keeps a running
 * count of live banners, with no SDK or window behind it.
 */
#include "engine/services.h"

#include <string>

#include "engine/world.h"

namespace kairon {

void headless_ads::initialise(std::function<void(std::string_view)> done) {
    m_world.notify([](world_observer& o) { o.on_ads("init"); });
    // Completion is reported before this call returns; an empty function is allowed.
    if (done) done("ready");
}

ads_service::banner_id headless_ads::create_banner(std::string_view unit, banner_size,
                                                   banner_position) {
    const std::string detail = "create " + std::string(unit) + " top standard";
    m_world.notify([&](world_observer& o) { o.on_ads(detail); });
    ++m_live;
    // Ids count up from 1 and are not reused after a destroy.
    return m_next++;
}

void headless_ads::load(banner_id, const ad_request&) {
    m_world.notify([](world_observer& o) { o.on_ads("load"); });
}

void headless_ads::destroy(banner_id) {
    m_world.notify([](world_observer& o) { o.on_ads("destroy"); });
    --m_live;
}

void headless_browser::open_url(std::string_view address) {
    m_world.notify([&](world_observer& o) { o.on_url(address); });
}

}  // namespace kairon
