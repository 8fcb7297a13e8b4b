// The ads SDK on the desktop: no network, no SDK. A banner "loads" at once and the HUD draws
// the game's own house banner in its place at the top of the screen, in the standard banner
// size (hud_view.h). It reports each call to the world's observers as the headless one does, so a
// play session and its replay trace the same lines.
#pragma once

#include <string>
#include <vector>

#include "engine/services.h"

namespace kairon {
class world;
}

namespace kairon::frontend {

class desktop_ads : public ads_service {
public:
    struct banner {
        banner_id id = 0;
        std::string unit;
        bool loaded = false;
    };

    explicit desktop_ads(world& w) : m_world(w) {}

    void initialise(std::function<void(std::string_view status)> done) override;
    banner_id create_banner(std::string_view unit, banner_size size,
                            banner_position position) override;
    void load(banner_id banner, const ad_request& request) override;
    void destroy(banner_id banner) override;

    // The banner on screen: the last one loaded that is still alive, or none.
    const banner* showing() const;

private:
    world& m_world;
    std::vector<banner> m_banners;
    std::vector<banner_id> m_load_order;
    banner_id m_next = 1;
};

}  // namespace kairon::frontend
