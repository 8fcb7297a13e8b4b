/*
 * Looks up the ad unit in the project settings at each request and keeps the new banner's id in
 * place of the last.
 */
#include "ads/banner_behaviour.h"

#include "ads/banner_request.h"

namespace kairon::ads {

void banner_behaviour::show_banner() {
    initialise_sdk(world().ads());
    RequestBanner();
}

void banner_behaviour::RequestBanner() {
    bannerView = request_banner(world().ads(), world().project().setting(m_unit_setting));
}

}  // namespace kairon::ads
