#include "super/charge_meter.h"

namespace kairon::super {

void charge_meter::describe(type_builder<charge_meter>&) {}

void charge_meter::on_start() {
    if (auto player = world().find_with_tag("Player")) m_fighter = player->get<kairon_super>();
}

void charge_meter::on_frame() {
    // Without a fighter (or once it is gone) the meter rests empty rather than erring.
    auto bar = self().slider();
    if (!bar) return;
    bar->set_minimum(0);
    bar->set_maximum(1);
    bar->set_value(m_fighter ? m_fighter->charge() : 0.0f);
}

}  // namespace kairon::super
