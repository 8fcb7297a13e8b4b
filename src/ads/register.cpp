#include "ads/register.h"

#include "ads/adsbanner.h"
#include "ads/banner_super.h"
#include "ads/open_url.h"

namespace kairon::ads {

// The behaviour types of src/ads.
void register_types(catalogue& types) {
    // The ad units: the ads manager and the two banners.
    types.require_setting("ads.banner_unit");
    types.require_setting("ads.super_banner_unit");
    types.add<ads::adsbanner>();
    types.add<ads::banner_super>();
    types.add<ads::OpenURL>();
}

}  // namespace kairon::ads
