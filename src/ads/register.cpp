#include "ads/adsbanner.h"
#include "ads/banner_super.h"
#include "ads/closing_screen.h"
#include "ads/open_url.h"
#include "ads/title_menu.h"
#include "game/registry.h"

namespace kairon::game {

// The behaviour types of src/ads.
void register_ads(catalogue& types) {
    // The ad units: the ads manager and the two banners.
    types.require_setting("ads.banner_unit");
    types.require_setting("ads.super_banner_unit");
    types.add<ads::adsbanner>("adsbanner");
    types.add<ads::banner_super>("banner_super");
    types.add<ads::OpenURL>("OpenURL");
    types.add<ads::title_menu>("title_menu");
    types.add<ads::closing_screen>("closing_screen");
}

}  // namespace kairon::game
