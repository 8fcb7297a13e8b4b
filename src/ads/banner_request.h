// The two ads calls every banner class makes: initialise the SDK, then create a standard banner
// at the top of the screen for an ad unit and load it with an empty request. Nothing waits for
// or looks at an outcome: a banner that fails to load simply does not show.
#pragma once

#include <string_view>

#include "engine/services.h"

namespace kairon::ads {

// Asks the SDK to initialise; the status it reports is of no interest, and the caller goes on
// at once.
void initialise_sdk(ads_service& sdk);

// Creates a standard banner at the top for `unit`, loads it, and returns it.
ads_service::banner_id request_banner(ads_service& sdk, std::string_view unit);

}  // namespace kairon::ads
