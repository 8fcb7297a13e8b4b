/*
 * Binds the address to its scene-data field and leaves opening it to the world's browser service.
 */
#include "ads/open_url.h"

namespace kairon::ads {

void OpenURL::describe(type_builder<OpenURL>& t) {
    t.field("websiteAddress", &OpenURL::websiteAddress);
}

void OpenURL::OpenURLOnClick() {
    world().browser().open_url(websiteAddress);
}

}  // namespace kairon::ads
