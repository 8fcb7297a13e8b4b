#include "engine/behaviour.h"

#include "engine/entity.h"
#include "engine/world.h"

namespace kairon {

world& behaviour::world() const { return m_entity->world(); }

void behaviour::call_later(std::string_view method, float seconds) { world().call_later(*this, method, seconds); }

void behaviour::call_later(const method_key& method, float seconds) {
    for (const method_info& m : type().methods) {
        if (m.key == method) {
            world().call_later(*this, m.name, seconds);
            return;
        }
    }
    world().error(m_entity, "a delayed call names a method that is not callable on " + type().name);
}

void behaviour::start_sequence(sequence s) { world().start_sequence(*this, std::move(s)); }

void behaviour::log(std::string_view line) const { m_entity->world().log(m_entity, line); }

double behaviour::time() const { return m_entity->world().time(); }

float behaviour::delta_time() const { return m_entity->world().delta_time(); }

}  // namespace kairon
