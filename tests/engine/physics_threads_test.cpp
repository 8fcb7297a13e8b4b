// Worlds on several threads share nothing of Box2D's that changes: its lazily filled table of
// contact makers is filled before the first world exists.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/physics.h"

namespace kairon {
namespace {

// Box2D keeps the flag to itself; a derived class may read it.
struct contact_tables : b2Contact {
    static bool ready() { return s_initialized; }
};

// ctest runs each test in a process of its own, so no earlier world has filled the table.
TEST(physics_threads, a_new_world_has_filled_box2ds_shared_contact_table) {
    const physics_world w(physics_settings{});
    EXPECT_TRUE(contact_tables::ready());
}

}  // namespace
}  // namespace kairon
