// Errors quote what the files hold; whatever that is, an error stays one readable line.
#include "engine/error_text.h"

#include <gtest/gtest.h>

#include "engine/input_script.h"
#include "engine/scene_loader.h"

namespace kairon {
namespace {

// Checks that text quoted from files into errors comes out as one bounded, printable line. One
// test feeds one_line directly; the others hand bad scenes, scripts, a project and JSON to the
// parsers and examine what() of the exception. printable_utf8 is the shared judge: it rejects
// control bytes, then expects a second pass through one_line to change nothing, so it relies on
// the escaping that the first test's table pins down.
bool printable_utf8(const std::string& s) {
    // Where char is signed, the bytes of a UTF-8 sequence are negative and would fail the < 0x20
    // test without the cast.
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    // The limit exceeds the length, so nothing is cut and only an escape could change the text.
    return one_line(s, s.size() + 16) == s;  // nothing left to escape
}

TEST(error_text, one_line_escapes_and_bounds) {
    struct row {
        std::string in;
        std::string out;
    };
    const row rows[] = {
        {"plain", "plain"},
        {"two\nlines\r\tand tab", "two\\nlines\\r\\tand tab"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // valid UTF-8 stays
        {"bad \xc3( \xff \xed\xa0\x80",
         "bad \\xc3( \\xff \\xed\\xa0\\x80"},  // stray, invalid, surrogate
        {"\xc0\xaf overlong", "\\xc0\\xaf overlong"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},  // a sequence cut short at the end
    };
    for (const auto& r : rows) EXPECT_EQ(one_line(r.in), r.out) << r.in;

    // 100010 bytes go in and at most 100 come out; the cut falls in the middle, so both ends
    // survive around the dots.
    const std::string huge = "start " + std::string(100000, 'x') + " end";
    const std::string line = one_line(huge, 100);
    EXPECT_LE(line.size(), 100u);
    EXPECT_EQ(line.substr(0, 6), "start ");
    EXPECT_EQ(line.substr(line.size() - 4), " end");
    EXPECT_NE(line.find("..."), std::string::npos);

    // Cutting never splits a character.
    std::string euros;
    for (int i = 0; i < 200; ++i) euros += "\xe2\x82\xac";
    // A euro sign takes 3 bytes, so limits 16 to 39 meet every remainder of 3; a split character
    // would leave stray bytes for printable_utf8 to catch.
    for (std::size_t max = 16; max < 40; ++max)
        EXPECT_TRUE(printable_utf8(one_line(euros, max))) << max;
}

TEST(error_text, readers_give_one_line_whatever_the_file_holds) {
    const project p = parse_project(
        R"({"layers": ["Default"], "build_order": [], "entry_scene": "x"})", "project.json");
    asset_library lib;
    lib.project = p;
    const catalogue types;
    const std::string long_name(5000, 'n');
    const std::string scenes[] = {
        "{\"entities\": [{\"name\": \"a\", \"layer\": \"one\\ntwo\"}]}",  // a newline in a quoted
                                                                          // name
        "{\"entities\": [{\"name\": \"a\", \"layer\": \"\\u0000\\u001b[2J\"}]}",  // control
                                                                                  // characters
        "{\"entities\": [{\"name\": \"a\", \"layer\": \"" + long_name + "\"}]}",  // a huge name
        "{\"entities\": [{\"name\": \"caf\xc3\x28\"}]}",                          // invalid UTF-8
        "{\"entities\": [{\"name\": \"a\", \"ke\ny\": 1}]}",                      // a raw newline
        std::string("{\"entities\": [{\"na\0me\": 1}]}", 24),
    };
    for (const auto& text : scenes) {
        try {
            parse_scene(text, "s.json", "s", lib, types);
            ADD_FAILURE() << "accepted: " << text.substr(0, 80);
        } catch (const load_error& e) {
            const std::string what = e.what();
            // Searching from position 0 matches only at the start, which makes this a prefix test.
            EXPECT_EQ(what.rfind("s.json:/", 0), 0u) << what;
            EXPECT_LE(what.size(), 512u);
            EXPECT_TRUE(printable_utf8(what)) << what;
        }
    }

    const std::string scripts[] = {
        "0 key down \xff\xfe",
        "0 \x01\x02 1 2",
        "0 " + std::string(100000, 'k') + " down d",
    };
    for (const auto& text : scripts) {
        try {
            parse_input_script(text, "in.txt");
            ADD_FAILURE() << "accepted: " << text.substr(0, 80);
        } catch (const script_error& e) {
            const std::string what = e.what();
            // A script error gives a line number where a scene error gives a path; each text is a
            // single line, hence 1.
            EXPECT_EQ(what.rfind("in.txt:1: ", 0), 0u) << what;
            EXPECT_LE(what.size(), 512u);
            EXPECT_TRUE(printable_utf8(what)) << what;
        }
    }
}

TEST(error_text, a_huge_key_leaves_room_for_the_message) {
    const std::string key(100000, 'k');
    try {
        parse_project("{\"" + key + "\": 1}", "project.json");
        FAIL();
    } catch (const load_error& e) {
        const std::string what = e.what();
        // The key appears both in the path and in the message, so each copy has to be shortened to
        // fit.
        EXPECT_LE(what.size(), 512u);
        EXPECT_EQ(what.rfind("project.json:/kkk", 0), 0u) << what;
        EXPECT_NE(what.find(": unknown field \"kkk"), std::string::npos) << what;
    }
}

TEST(error_text, malformed_json_names_its_place_once) {
    try {
        parse_json("{\"a\": tru}", "f.json");
        FAIL();
    } catch (const load_error& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.find("parse error"), std::string::npos) << what;
        // The prefix ends before the column number, which is therefore left unchecked; /a is the
        // key whose value is malformed.
        EXPECT_EQ(what.rfind("f.json:/a: malformed JSON at line 1, column ", 0), 0u) << what;
    }
}

}  // namespace
}  // namespace kairon
