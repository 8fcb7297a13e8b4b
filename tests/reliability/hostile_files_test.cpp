// Files made to break the readers: deep nesting, huge numbers, NaN and infinity, duplicate
// keys, long strings, invalid UTF-8. Each ends in one clear error line that says what is
// wrong and where, and nothing else happens.
#include <gtest/gtest.h>

#include "engine/input_script.h"
#include "engine/scene_loader.h"
#include "fuzz/checks.h"
#include "tests/reliability/support.h"

namespace kairon::testing {
namespace {

// Hands each broken text straight to the parser its row names and checks the exception that comes
// back. `files` builds the texts in memory, so no hostile file is read from disk. The test's
// switch picks the parser and the prefix its message must begin with. After that `one_clear_line`
// judges the form of the message, and the row's `says` judges whether it names the right fault.
enum class reader { scene, templ, project, input };

struct hostile_file {
    const char* what;
    reader in;
    // A std::string, since one text holds a zero byte that would end a C string early; that row
    // passes its length, 17, for the same reason.
    std::string text;
    const char* says;  // part of the error message
};

// Used in pairs to open and close nesting, so the text stays balanced and depth is its only fault.
// Twenty nested entities make 43 JSON levels, under the limit of 64, so the entity limit of 16 is
// what refuses them.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Numbers are chosen by the type they overflow: 1e400 is past double, 1e39 fits a double but not a
// float, and 3000000000 is past a signed 32-bit integer, whose largest value is 2147483647.
std::vector<hostile_file> files() {
    // 1048576 characters. A message that quoted such a word whole would be refused by
    // `one_clear_line`, so the parsers have to shorten it.
    const std::string megabyte(1 << 20, 'x');
    std::string pile, chain;
    // Each entity has one body and one circle, so 10000 of them pass both limits, 4096 bodies and
    // 8192 shapes. The expected message gives the full totals, not the point where a limit was
    // crossed.
    for (int i = 0; i < 10000; ++i)
        pile += std::string(i ? ", " : "") +
                R"({"name": "c", "body": {}, "colliders": [{"shape": "circle"}]})";
    // 8194 points join into 8193 edges, one more than the 8192 shapes allowed. They lie 0.01
    // apart, from 0 to 81.93, so no two coincide.
    for (int i = 0; i < 8194; ++i) chain += (i ? ", [" : "[") + std::to_string(i * 0.01) + ", 0]";
    return {
        {"arrays nested 70 deep", reader::scene,
         "{\"entities\": " + repeat("[", 70) + repeat("]", 70) + "}",
         "nested more than 64 levels deep"},
        {"objects nested 70 deep", reader::project, repeat("{\"a\": ", 70) + "1" + repeat("}", 70),
         "nested more than 64 levels deep"},
        {"entities nested 20 deep", reader::scene,
         "{\"entities\": [" + repeat("{\"name\": \"n\", \"children\": [", 20) +
             "{\"name\": \"leaf\"}" + repeat("]}", 20) + "]}",
         "entities nested more than 16 deep"},
        {"a duplicate key", reader::scene, R"({"entities": [], "entities": []})",
         "duplicate key \"entities\""},
        {"a duplicate field", reader::templ,
         R"({"name": "T", "behaviours": [{"type": "demo_beacon", "fields": {"crates": 1, "crates": 2}}]})",
         "duplicate key \"crates\""},
        {"a number past double", reader::scene,
         R"({"entities": [{"name": "a", "position": [1e400, 0]}]})", "number is not finite"},
        {"a number past float", reader::scene,
         R"({"entities": [{"name": "a", "position": [1e39, 0]}]})", "number is out of range"},
        {"a place too far", reader::scene,
         R"({"entities": [{"name": "a", "position": [0, -2e6]}]})",
         "out of range: within -1000000..1000000"},
        {"a whole number too big", reader::templ,
         R"({"name": "T", "behaviours": [{"type": "demo_beacon", "fields": {"crates": 3000000000}}]})",
         "whole number is out of range"},
        {"a fraction for a whole number", reader::templ,
         R"({"name": "T", "behaviours": [{"type": "demo_beacon", "fields": {"crates": 2.5}}]})",
         "expected a whole number"},
        {"NaN", reader::scene, R"({"entities": [{"name": "a", "position": [NaN, 0]}]})",
         "malformed JSON"},
        {"infinity", reader::project,
         R"({"layers": [], "build_order": [], "entry_scene": "x", "physics": {"step": -Infinity}})",
         "malformed JSON"},
        {"a step that underflows to zero", reader::project,
         R"({"layers": [], "build_order": [], "entry_scene": "x", "physics": {"step": 1e-400}})",
         "the physics step is within"},
        {"10000 circles on one spot", reader::scene, R"({"entities": [)" + pile + "]}",
         "/entities: the scene holds 10000 physics bodies and 10000 shapes; at most 4096 bodies "
         "and 8192 shapes"},
        {"an edge chain of 8193 edges", reader::templ,
         R"({"name": "T", "colliders": [{"shape": "edge_chain", "points": [)" + chain + "]}]}",
         "template.json:/: the template holds 1 physics bodies and 8193 shapes"},
        {"a megabyte name", reader::scene,
         R"({"entities": [{"name": "a", "layer": ")" + megabyte + R"("}]})", "unknown layer"},
        {"a megabyte key", reader::project, "{\"" + megabyte + "\": 1}", "unknown field"},
        {"invalid UTF-8", reader::scene, "{\"entities\": [{\"name\": \"caf\xc3\x28\"}]}",
         "ill-formed UTF-8"},
        {"a NUL byte", reader::scene, std::string("{\"entities\": [\0]}", 17), "malformed JSON"},
        {"an empty file", reader::templ, "", "malformed JSON"},
        {"a NaN time", reader::input, "nan key down d", "expected a time in seconds"},
        {"an infinite position", reader::input, "0 touch began 1 inf 5", "expected a number"},
        {"a huge time", reader::input, "1e400 key down d", "expected a time in seconds"},
        {"a megabyte word", reader::input, "0 " + megabyte, "unknown event"},
        {"invalid UTF-8 in a key name", reader::input, "0 key down \xff",
         "a key name is 1 to 32 printable characters"},
    };
}

TEST(hostile_files, each_ends_in_one_clear_error_line) {
    auto& a = assets();
    for (const auto& f : files()) {
        SCOPED_TRACE(f.what);
        // Declared outside the try block because the checks after the handlers need both.
        std::string line, prefix;
        try {
            switch (f.in) {
                case reader::scene:
                    // Set before the parse, since the throw skips whatever follows. It stops at
                    // the slash so that it fits both a fault at the root, `scene.json:/:`, and one
                    // further in, `scene.json:/entities:`.
                    prefix = "scene.json:/";
                    parse_scene(f.text, "scene.json", "scene", *a.lib, a.types);
                    break;
                case reader::templ:
                    prefix = "template.json:/";
                    parse_template(f.text, "template.json", "template", *a.lib, a.types);
                    break;
                case reader::project:
                    prefix = "project.json:/";
                    parse_project(f.text, "project.json");
                    break;
                case reader::input:
                    prefix = "input.txt:1: ";
                    parse_input_script(f.text, "input.txt");
                    break;
            }
            // Reached when the parser returned without throwing. The failure does not end the
            // test, and `continue` skips checks that would have no message to look at.
            ADD_FAILURE() << "accepted";
            continue;
        } catch (const load_error& e) {
            // Copied, as the exception is gone once the handler ends. An exception of a type not
            // caught here fails the test and leaves the remaining rows untried.
            line = e.what();
        } catch (const script_error& e) {
            line = e.what();
        }
        // An empty answer means no complaint. The message is cut to 300 characters in the failure
        // output, in case it repeats a megabyte of input.
        EXPECT_EQ(fuzz::one_clear_line(line, prefix, 512), "") << line.substr(0, 300);
        EXPECT_NE(line.find(f.says), std::string::npos) << line.substr(0, 300);
    }
}

}  // namespace
}  // namespace kairon::testing
