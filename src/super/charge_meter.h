// The charge meter: the super-form fighter's hold toward its energy shot, written each frame
// into the slider of the entity that carries it (0 idle, 1 a charge complete, held full until
// the fighter can charge again). It reads the fighter and never changes the game.
#pragma once

#include "engine/catalogue.h"
#include "super/kairon_super.h"

namespace kairon::super {

class charge_meter : public behaviour {
public:
    static constexpr const char* type_name = "charge_meter";
    static void describe(type_builder<charge_meter>& t);
    void on_start() override;
    void on_frame() override;

private:
    ref<kairon_super> m_fighter;
};

}  // namespace kairon::super
