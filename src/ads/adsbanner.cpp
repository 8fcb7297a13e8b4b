/*
 * Requests a banner on start and, in one scene, destroys it through the id just kept.
 */
#include "ads/adsbanner.h"

namespace kairon::ads {

void adsbanner::describe(type_builder<adsbanner>& /*t*/) {}

void adsbanner::on_start() {
    show_banner();
    if (world().scene_name() == "endgame") {
        // show_banner has just filled bannerView, so the dereference has a value.
        world().ads().destroy(*bannerView);
        bannerView.reset();
    }
}

}  // namespace kairon::ads
