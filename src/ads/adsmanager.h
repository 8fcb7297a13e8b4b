// The ads manager asset: a data object of the game's asset set, not an entity behaviour. It
// knows how to initialise the SDK and request the main banner, but the engine never starts an
// asset and nothing in the game calls either operation, so it makes no ads call at all.
#pragma once

#include <optional>
#include <string>

#include "engine/project.h"
#include "engine/services.h"

namespace kairon::ads {

class adsmanager {
public:
    // Reads the main ad-unit identifier from the project's settings now, so a missing setting
    // shows when the assets load; makes no ads call.
    adsmanager(const project& settings, ads_service& sdk);

    // Initialises the SDK, and nothing more.
    void start();
    // Creates and loads a banner for the main ad unit and keeps it in bannerView.
    void RequestBanner();

private:
    ads_service& m_sdk;
    std::string m_unit;
    std::optional<ads_service::banner_id> bannerView;
};

}  // namespace kairon::ads
