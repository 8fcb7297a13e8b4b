// Callable methods: a member pointer and a name reach the same slot of a type, for a class's
// own methods and for those a derived class inherits or adds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/catalogue.h"

namespace kairon::testing {
namespace {

class bell : public behaviour {
public:
    static void describe(type_builder<bell>&) {}
    void ring() { heard += "ring "; }
    void hush() { heard += "hush "; }
    // Each method appends its own word, so a call to the wrong slot, or a second call, shows in
    // the text.
    std::string heard;

    static constexpr method_table callable{
        method{"ring", &bell::ring},
        method{"hush", &bell::hush},
    };
};

class chime : public bell {
public:
    static void describe(type_builder<chime>&) {}
    void peal() { heard += "peal "; }

    // Extends bell's table instead of listing ring and hush again. The inherited methods must keep
    // the slots they have in bell, because &bell::ring is also used to call a chime.
    static constexpr method_table callable =
        bell::callable.with<chime>(method{"peal", &chime::peal});
};

class handbell : public bell {  // adds nothing: bell's table is its own
public:
    static void describe(type_builder<handbell>&) {}
};

struct slot_case {
    const char* type;
    const char* name;
    // Converted from a member pointer; it carries the slot's index and the table that index
    // belongs to.
    method_id by_pointer;
    const char* runs;
};

TEST(method_table, a_name_and_its_member_pointer_reach_the_same_slot) {
    catalogue c;
    c.add<bell>("bell");
    c.add<chime>("chime");
    c.add<handbell>("handbell");
    const std::vector<slot_case> cases = {
        {"bell", "ring", &bell::ring, "ring "},   {"bell", "hush", &bell::hush, "hush "},
        {"chime", "ring", &bell::ring, "ring "},  {"chime", "hush", &bell::hush, "hush "},
        {"chime", "peal", &chime::peal, "peal "}, {"handbell", "hush", &bell::hush, "hush "},
    };
    for (const slot_case& k : cases) {
        SCOPED_TRACE(std::string(k.type) + "." + k.name);
        const behaviour_type& t = *c.find(k.type);
        // Must hold before the index is used below: an unknown name gives no_method, and a wrong
        // slot would run something else.
        ASSERT_EQ(t.method_of(k.name), k.by_pointer.index);
        // An index means nothing without its table, so the type must also contain the slots of the
        // table the pointer came from.
        EXPECT_TRUE(t.lays_out(k.by_pointer.table));
        auto b = c.make(t);
        t.methods[k.by_pointer.index].invoke(*b);
        // The cast is valid for all three types, as chime and handbell derive from bell. The
        // instance is new in each round, so `heard` holds this call alone.
        EXPECT_EQ(static_cast<bell&>(*b).heard, k.runs);
    }
    EXPECT_EQ(c.find("bell")->methods.size(), 2u);
    EXPECT_EQ(c.find("bell")->method_of("peal"), behaviour_type::no_method);
    // The relation runs one way: chime contains bell's slots, but bell has none for peal.
    EXPECT_FALSE(c.find("bell")->lays_out(&chime::callable));
}

}  // namespace
}  // namespace kairon::testing
