/*
 * Initialises the ads SDK and requests a banner through the shared helpers, holding the SDK by
 * reference, so that object must outlive the manager.
 */
#include "ads/adsmanager.h"

#include "ads/banner_request.h"

namespace kairon::ads {

adsmanager::adsmanager(const project& settings, ads_service& sdk)
    : m_sdk(sdk), m_unit(settings.setting("ads.banner_unit")) {}

void adsmanager::start() {
    initialise_sdk(m_sdk);
}

void adsmanager::RequestBanner() {
    bannerView = request_banner(m_sdk, m_unit);
}

}  // namespace kairon::ads
