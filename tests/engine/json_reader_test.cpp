// The reader takes exactly the files nlohmann's JSON reader takes, with the same values (whole
// numbers signed, unsigned or not whole as nlohmann keeps them, strings decoded, objects by
// key), and refuses, besides what JSON refuses, a key twice, a number that is not finite and
// nesting deeper than 64 levels.
#include "engine/json_reader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kairon {
namespace {

// The document as nlohmann would hold it.
nlohmann::json as_nlohmann(const json_document& d, std::uint32_t v = 0) {
    using kind = json_document::kind;
    // Values are named by index into the document, with 0 as the root, so the recursion passes
    // numbers rather than references to parts of it.
    const auto& x = d.at(v);
    switch (x.type) {
        case kind::null:
            return nullptr;
        case kind::boolean:
            return x.flag;
        // Each number kind is returned as its own C++ type, so nlohmann's value takes the matching
        // kind. Merging the cases would hide a reader that kept 1e3 as a whole number: it would
        // dump as 1000 where nlohmann writes 1000.0.
        case kind::integer:
            return x.i;
        case kind::unsigned_integer:
            return x.u;
        case kind::floating:
            return x.f;
        case kind::string:
            return std::string(d.text(v));
        case kind::array: {
            // Made with array() because a default json is null: an empty array has no push_back to
            // turn it into one and would dump as null, not []. The same holds for object() below.
            auto a = nlohmann::json::array();
            for (std::uint32_t n = 0; n < x.count; ++n) a.push_back(as_nlohmann(d, d.child(v, n)));
            return a;
        }
        case kind::object: {
            auto o = nlohmann::json::object();
            std::string last;
            for (std::uint32_t n = 0; n < x.count; ++n) {
                const std::uint32_t c = d.child(v, n);
                const std::string key(d.key(c));
                // The strict < refuses a repeated key as well as a misplaced one. The first member
                // is exempt because "" is a legal key and equals the initial `last`. std::string
                // compares bytes as unsigned, so the keys of the accented case must come as E, e,
                // ee, e~/, é.
                EXPECT_TRUE(n == 0 || last < key) << "members out of key order: " << key;
                last = key;
                o[key] = as_nlohmann(d, c);
            }
            return o;
        }
    }
    // Reached only if the type is none of the kinds above, as every case returns.
    return nullptr;
}

// nested(2) is "[[]]". The count must not be negative, since the cast would turn it into a huge
// length.
std::string nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

TEST(json_reader, takes_what_nlohmann_takes_with_the_same_values) {
    // The long whole numbers sit on the edges of the 64-bit kinds: 18446744073709551615 is the
    // largest unsigned and -9223372036854775808 the smallest signed, and one step beyond either is
    // kept as floating. 1e-400 underflows to zero, which is finite and so accepted.
    const std::vector<std::string> good = {
        "{}",
        "[]",
        " \t\r\n{ } ",
        "null",
        "true",
        "false",
        "0",
        "-0",
        "7",
        "-7",
        "0.5",
        "-0.0",
        "1e3",
        "1E-3",
        "2.5e+2",
        "0.1",
        "0.30000000000000004",
        "123456789.123456789",
        "9007199254740993.0",
        "1e-400",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "1.7976931348623157e308",
        "0.000000000000000000000001",
        "4.35",
        "1234567890123456.5",
        R"("")",
        R"("plain")",
        R"("a\"b\\c\/d\b\f\n\r\t")",
        R"("\u00e9\u4e2d\ud83d\ude00")",
        "\"caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80\"",
        R"("\u0000 inside")",
        "\xEF\xBB\xBF{\"after a byte order mark\": 1}",
        R"({"b": 1, "a": [1, 2.5, "x", null, true, {"z": {}, "y": []}], "": "empty key"})",
        R"({"é": 1, "e": 2, "E": 3, "ee": 4, "e~/": 5})",
        nested(64)};
    for (const std::string& text : good) {
        SCOPED_TRACE(text);
        json_document d;
        // ASSERT stops the test at a text that is refused, so an empty document is not compared in
        // its place.
        ASSERT_NO_THROW(d = parse_json(text, "f.json"));
        const nlohmann::json expected = nlohmann::json::parse(text);
        // Compared as text because nlohmann's == treats 1 and 1.0 as equal, while dump writes them
        // differently, and also tells -0.0 from 0.0.
        EXPECT_EQ(as_nlohmann(d).dump(), expected.dump());
    }
}

TEST(json_reader, refuses_what_nlohmann_or_the_strict_checks_refuse) {
    // nested(65) is one level past the deepest text accepted above. The second repeated-key case
    // puts "j" between the two "k"s, so comparing neighbours in file order would not find it. The
    // "[1\0]" case gives its length, as a plain literal would end at the zero byte. The raw byte
    // strings are malformed UTF-8: an overlong form, an encoded surrogate, a value past U+10FFFF
    // and a sequence cut short.
    const std::vector<std::string> bad = {"",
                                          " ",
                                          "{",
                                          "}",
                                          "[1,]",
                                          "[,1]",
                                          "{\"a\" 1}",
                                          "{\"a\": 1,}",
                                          "{a: 1}",
                                          "01",
                                          "-",
                                          "1.",
                                          ".5",
                                          "1e",
                                          "1e+",
                                          "+1",
                                          "0x10",
                                          "NaN",
                                          "Infinity",
                                          "1e400",
                                          "-1e400",
                                          "tru",
                                          "nul",
                                          "[1] 2",
                                          "{} {}",
                                          R"("open)",
                                          "\"tab\there\"",
                                          R"("\x")",
                                          R"("\u12")",
                                          R"("\ud800")",
                                          R"("\udc00")",
                                          R"("\ud800\u0041")",
                                          "\"\xC0\xAF\"",
                                          "\"\xED\xA0\x80\"",
                                          "\"\xF5\x80\x80\x80\"",
                                          "\"\xE4\xB8\"",
                                          std::string("[1\0]", 4),
                                          "\xEF\xBB{}",
                                          "// note\n{}",
                                          R"({"a": 1, "a": 2})",
                                          R"({"x": {"k": 1, "j": 2, "k": 3}})",
                                          nested(65)};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parse_json(text, "f.json"), load_error);
    }
}

TEST(json_reader, finds_members_elements_and_their_pointers) {
    const json_document d =
        parse_json(R"({"m": [10, {"a/b": {"c~d": "deep"}}], "k": 1})", "f.json");
    const std::string file = "f.json";
    const node root(d, file);
    const node deep = root.at("m").at(1).at("a/b").at("c~d");
    EXPECT_EQ(deep.text(), "deep");
    // at() takes keys as they read in the document, while pointer() escapes them as JSON Pointer
    // does: "/" becomes ~1 and "~" becomes ~0, so a slash within a key is not taken for a step
    // down.
    EXPECT_EQ(deep.pointer(), "/m/1/a~1b/c~0d");
    EXPECT_EQ(root.at("m").at(0).pointer(), "/m/0");
    EXPECT_EQ(root.pointer(), "");
    EXPECT_FALSE(root.has("z"));
    std::vector<std::string> keys;
    for (const auto& m : root.members()) keys.emplace_back(m.key);
    // Members come in key order, not file order: the text has "m" before "k".
    EXPECT_EQ(keys, (std::vector<std::string>{"k", "m"}));
    try {
        root.at("m").at(1).at("nope");
        // FAIL records a failure and returns without throwing load_error, so the handler below
        // cannot mistake it for the expected refusal.
        FAIL();
    } catch (const load_error& e) {
        // The place given is the object that lacks the member, /m/1, since the absent member has
        // no place of its own.
        EXPECT_STREQ(e.what(), "f.json:/m/1: missing \"nope\"");
    }
}

}  // namespace
}  // namespace kairon
