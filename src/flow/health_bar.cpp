/*
 * Shows health as a slider position and a fill colour taken from a gradient; SetMaxHealth sets the
 * scale and fills the bar, and SetHealth moves it within that scale.
 */
#include "flow/health_bar.h"

namespace kairon::flow {

void health_bar::describe(type_builder<health_bar>& t) {
    t.field("slider", &health_bar::slider)
        .field("gradient", &health_bar::gradient)
        .field("fill", &health_bar::fill);
}

namespace {
// A bar with no authored gradient has nothing to colour with.
const gradient& authored(const gradient& g) {
    if (g.keys.empty()) throw missing_reference("missing reference: health_bar.gradient");
    return g;
}
}  // namespace

void health_bar::SetMaxHealth(std::int32_t health) {
    slider->set_maximum(static_cast<float>(health));
    slider->set_value(static_cast<float>(health));
    fill->set_colour(authored(gradient).evaluate(1.0f));
}

void health_bar::SetHealth(std::int32_t health) {
    slider->set_value(static_cast<float>(health));
    // The fraction is read back after set_value so the colour matches the new position; an empty
    // gradient throws here, with the slider already moved.
    fill->set_colour(authored(gradient).evaluate(slider->normalised()));
}

}  // namespace kairon::flow
