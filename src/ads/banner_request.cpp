#include "ads/banner_request.h"

namespace kairon::ads {

void initialise_sdk(ads_service& sdk) {
    // The SDK may call back on any thread; touching nothing keeps that harmless.
    sdk.initialise([](std::string_view /*status*/) {});
}

ads_service::banner_id request_banner(ads_service& sdk, std::string_view unit) {
    const ads_service::banner_id banner =
        sdk.create_banner(unit, banner_size::standard, banner_position::top);
    sdk.load(banner, ad_request{});
    return banner;
}

}  // namespace kairon::ads
