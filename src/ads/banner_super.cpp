/*
 * Requests the banner through the base class on start and does nothing further.
 */
#include "ads/banner_super.h"

namespace kairon::ads {

void banner_super::describe(type_builder<banner_super>& /*t*/) {}

void banner_super::on_start() {
    show_banner();
}

}  // namespace kairon::ads
