// The loader: good files load with their references resolved; bad files stop with one line,
// FILE:/json/pointer: message, never a crash.
#include <gtest/gtest.h>

#include "support/scripted.h"
#include "support/test_world.h"

namespace kairon::testing {
namespace {

// Holder stands before Gun in the entity list, so its references point forward and can only be
// resolved once the later entities are known. Where a path starts depends on where it is written:
// in a scene file at the scene's top entities, in a template at the entity made from it.
TEST(loader, references_resolve_by_path_template_and_behaviour) {
    test_assets files;
    files.project({"a"})
        .file("templates/bolt.json", R"({"name": "Bolt", "children": [{"name": "Tip"}],
              "behaviours": [{"type": "scripted", "fields": {"target": "Tip", "count": 3}}]})")
        .file("scenes/a.json", R"({"entities": [
          {"name": "Holder", "behaviours": [{"type": "scripted", "fields": {
              "target": "Gun/Muzzle", "partner": "Gun", "tmpl": "bolt", "delay": 0.25, "text": "hi"}}]},
          {"name": "Gun", "children": [{"name": "Muzzle", "position": [1, 2]}], "behaviours": [{"type": "scripted"}]},
          {"template": "bolt", "name": "Placed", "position": [5, 0],
           "fields": {"scripted": {"count": 7, "partner": "Gun"}}}
        ]})");
    test_world t(test_catalogue(), files.load(test_catalogue()));
    t.w.load_scene_now("a");
    auto holder = t.w.find("Holder")->get<scripted>();
    EXPECT_EQ(holder->target->name(), "Muzzle");
    // A partner is a behaviour, yet the file names only an entity: the loader finds the matching
    // behaviour there, here Gun's scripted without fields.
    EXPECT_EQ(&holder->partner->self(), t.w.find("Gun").get());
    EXPECT_EQ(holder->tmpl.get()->name, "bolt");
    EXPECT_FLOAT_EQ(holder->delay, 0.25f);
    EXPECT_EQ(holder->text, "hi");
    auto placed = t.w.find("Placed")->get<scripted>();
    // Fields merge one by one: the scene replaces the template's count of 3 and adds partner,
    // while target keeps the template's value.
    EXPECT_EQ(placed->count, 7) << "a scene overrides a template's field";
    EXPECT_EQ(placed->target.get(), t.w.find("Placed/Tip").get())
        << "template paths stay inside the instance";
    // This path was written in the scene file, so Gun is looked up among the scene's entities;
    // Placed has no child of that name.
    EXPECT_EQ(&placed->partner->self(), t.w.find("Gun").get());
    EXPECT_EQ(t.w.find("Placed")->template_name(), "bolt");
    // A template instantiated twice resolves inside each instance.
    ref<entity> b1 = t.w.instantiate(*holder->tmpl.get(), {0, 0, 0}, {0, 0, 0});
    // If both copies shared one resolved target, this second instance would point at the Tip of
    // the first. Tip is the only child, hence children()[0] below.
    ref<entity> b2 = t.w.instantiate(*holder->tmpl.get(), {1, 0, 0}, {0, 0, 0});
    EXPECT_EQ(b1->get<scripted>()->target.get(), b1->children()[0]);
    EXPECT_EQ(b2->get<scripted>()->target.get(), b2->children()[0]);
}

struct bad_file {
    // Shown on failure and also turned into the test's name, with underscores for anything but
    // letters and digits. GoogleTest refuses duplicate names, so rows must still differ after that
    // change.
    const char* what;
    const char* file;  // relative to the assets folder
    const char* text;
    const char* error;  // expected line, after the folder
};

class loader_errors : public ::testing::TestWithParam<bad_file> {};

TEST_P(loader_errors, are_one_line_with_file_and_pointer) {
    const bad_file& c = GetParam();
    test_assets files;
    files.project({"a"}).file("scenes/a.json", R"({"entities": []})");
    files.file("templates/ok.json", R"({"name": "Ok"})");
    // Written after the good files, so a row that names scenes/a.json or project.json replaces the
    // good version.
    files.file(c.file, c.text);
    try {
        files.load(test_catalogue());
        // Without this line a bad file that loads would pass the test, since the catch below would
        // never run.
        ADD_FAILURE() << "loaded: " << c.what;
    } catch (const load_error& e) {
        // The whole text is compared, so an extra line or a second error appended to the first
        // fails too.
        EXPECT_EQ(std::string(e.what()), files.dir() + "/" + c.error) << c.what;
    }
}

// Writes an entity into scene a.
#define SCENE(entity) R"({"entities": [)" entity "]}"
// Nine more entities, so that paths go through the loader's name index rather than a look at each.
#define NINE \
    R"({"name": "F1"}, {"name": "F2"}, {"name": "F3"}, {"name": "F4"}, {"name": "F5"}, {"name": "F6"}, {"name": "F7"}, {"name": "F8"}, {"name": "F9"})"

// Pointers count from 0. In the malformed row the second line is two spaces, then {"name": },
// which puts the stray brace in column 12. F10 is looked up among A and F1 to F9, ten names
// without a match. Box has nine other children beside its three Twins, so the number in that
// message counts the matches, not the children. The last row leaves the scene alone and breaks
// project.json, whose second build entry, index 1, has no file.
INSTANTIATE_TEST_SUITE_P(
    table, loader_errors,
    ::testing::Values(
        bad_file{"malformed", "scenes/a.json", "{\"entities\": [\n  {\"name\": }\n]}",
                 "scenes/a.json:/entities/0/name: malformed JSON at line 2, column 12: syntax "
                 "error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
        bad_file{"wrong type", "scenes/a.json", SCENE(R"({"name": "A", "position": "left"})"),
                 "scenes/a.json:/entities/0/position: expected an array, found string"},
        bad_file{"unknown field", "scenes/a.json", SCENE(R"({"name": "A", "colour": 3})"),
                 "scenes/a.json:/entities/0/colour: unknown field \"colour\""},
        bad_file{"unknown behaviour", "scenes/a.json",
                 SCENE(R"({"name": "A", "behaviours": [{"type": "nope"}]})"),
                 "scenes/a.json:/entities/0/behaviours/0/type: unknown behaviour \"nope\""},
        bad_file{
            "unknown behaviour field", "scenes/a.json",
            SCENE(
                R"({"name": "A", "behaviours": [{"type": "scripted", "fields": {"speeed": 1}}]})"),
            "scenes/a.json:/entities/0/behaviours/0/fields/speeed: unknown field \"speeed\" of "
            "scripted"},
        bad_file{
            "field of the wrong type", "scenes/a.json",
            SCENE(
                R"({"name": "A", "behaviours": [{"type": "scripted", "fields": {"count": 1.5}}]})"),
            "scenes/a.json:/entities/0/behaviours/0/fields/count: expected a whole number"},
        bad_file{
            "unknown template", "scenes/a.json",
            SCENE(
                R"({"name": "A", "behaviours": [{"type": "scripted", "fields": {"tmpl": "../project"}}]})"),
            "scenes/a.json:/entities/0/behaviours/0/fields/tmpl: unknown template \"../project\""},
        bad_file{"unknown layer", "scenes/a.json", SCENE(R"({"name": "A", "layer": "Lava"})"),
                 "scenes/a.json:/entities/0/layer: unknown layer \"Lava\""},
        bad_file{
            "unknown animation event method", "scenes/a.json",
            SCENE(
                R"({"name": "A", "animator": {"states": {"s": {"events": [{"time": 0, "method": "Dance"}]}}},
                           "behaviours": [{"type": "scripted"}]})"),
            "scenes/a.json:/entities/0/animator/states/s/events/0/method: no behaviour of this "
            "entity has a callable method \"Dance\""},
        bad_file{
            "path that leads nowhere", "scenes/a.json",
            SCENE(
                R"({"name": "A", "behaviours": [{"type": "scripted", "fields": {"target": "A/Nobody"}}]})"),
            "scenes/a.json:/entities/0/behaviours/0/fields/target: path \"A/Nobody\" leads "
            "nowhere: no entity \"Nobody\" there"},
        bad_file{
            "path that leads nowhere among many", "scenes/a.json",
            SCENE(
                R"({"name": "A", "behaviours": [{"type": "scripted", "fields": {"target": "F10"}}]}, )" NINE),
            "scenes/a.json:/entities/0/behaviours/0/fields/target: path \"F10\" leads nowhere: no "
            "entity \"F10\" there"},
        bad_file{
            "ambiguous path among many", "scenes/a.json",
            SCENE(
                R"({"name": "A", "behaviours": [{"type": "scripted", "fields": {"target": "Box/Twin"}}]}, )" NINE
                R"(, {"name": "Box", "children": [)" NINE
                R"(, {"name": "Twin"}, {"name": "Twin"}, {"name": "Twin"}]})"),
            "scenes/a.json:/entities/0/behaviours/0/fields/target: path \"Box/Twin\" is ambiguous: "
            "3 entities are named \"Twin\""},
        bad_file{
            "reference to an entity without the behaviour", "scenes/a.json",
            SCENE(
                R"({"name": "A", "behaviours": [{"type": "scripted", "fields": {"partner": "B"}}]}, {"name": "B"})"),
            "scenes/a.json:/entities/0/behaviours/0/fields/partner: entity \"B\" has no behaviour "
            "that field \"partner\" can use"},
        bad_file{"number not finite", "scenes/a.json",
                 SCENE(R"({"name": "A", "position": [1e999, 0]})"),
                 "scenes/a.json:/entities/0/position/0: number is not finite (1e999)"},
        bad_file{"duplicate key", "scenes/a.json", SCENE(R"({"name": "A", "name": "B"})"),
                 "scenes/a.json:/entities/0/name: duplicate key \"name\""},
        bad_file{"unknown clip", "scenes/a.json", SCENE(R"({"name": "A", "audio": ["kaboom"]})"),
                 "scenes/a.json:/entities/0/audio/0: unknown clip \"kaboom\""},
        bad_file{"unknown scene in the build order", "project.json",
                 R"({"layers": ["Default"], "build_order": ["a", "zz"], "entry_scene": "a"})",
                 "project.json:/build_order/1: no scene file scenes/zz.json"}),
    [](const ::testing::TestParamInfo<bad_file>& param) {
        std::string name = param.param.what;
        // GoogleTest allows only letters, digits and underscores here, so "number not finite"
        // becomes number_not_finite. The cast matters because isalnum is undefined for a negative
        // char.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The cycle needs its second file.
class loader_cycle : public ::testing::Test {};
// The two links differ in kind: ok holds loop as a child, loop holds ok in a behaviour's field, so
// the search has to follow both. Scene a is empty, so the cycle must be found although no entity
// uses either template.
TEST_F(loader_cycle, is_found_not_followed) {
    test_assets files;
    files.project({"a"}).file("scenes/a.json", R"({"entities": []})");
    files.file("templates/ok.json", R"({"name": "Ok", "children": [{"template": "loop"}]})");
    files.file(
        "templates/loop.json",
        R"({"name": "Loop", "behaviours": [{"type": "scripted", "fields": {"tmpl": "ok"}}]})");
    try {
        files.load(test_catalogue());
        ADD_FAILURE() << "a cycle loaded";
    } catch (const load_error& e) {
        // The chain repeats its first template at the end to show where it closes. Only this part
        // of the message is compared.
        EXPECT_NE(std::string(e.what()).find("cycle of templates: loop -> ok -> loop"),
                  std::string::npos)
            << e.what();
    }
}

TEST(loader, deep_nesting_is_refused_without_recursion_trouble) {
    // None of these brackets is closed, so the text is malformed as well; the depth limit must
    // stop the parser before it reaches the end and complains about that instead. A parser that
    // went one call deeper for each bracket could use up the stack.
    std::string deep(100000, '[');
    try {
        parse_json(deep, "deep.json");
        ADD_FAILURE();
    } catch (const load_error& e) {
        EXPECT_NE(std::string(e.what()).find("nested more than 64 levels deep"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace kairon::testing
