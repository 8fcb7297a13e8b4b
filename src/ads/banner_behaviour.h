// The base of the banner behaviours: when the entity starts it initialises the SDK and requests
// one banner for the ad unit held in a project setting. Every start does both again; no banner
// is ever hidden or destroyed here, not even when the scene changes.
#pragma once

#include <optional>

#include "engine/catalogue.h"
#include "engine/world.h"

namespace kairon::ads {

class banner_behaviour : public behaviour {
protected:
    // `unit_setting`: the project setting that holds this banner's ad-unit identifier.
    explicit banner_behaviour(const char* unit_setting) : m_unit_setting(unit_setting) {}

    // Initialises the SDK and, without waiting for it, runs RequestBanner.
    void show_banner();
    // Creates and loads a banner for this class's ad unit and keeps it in bannerView.
    void RequestBanner();

    std::optional<ads_service::banner_id> bannerView;  // the banner of the last RequestBanner

private:
    const char* m_unit_setting;
};

}  // namespace kairon::ads
