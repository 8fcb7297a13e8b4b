// A parsed document owns what it holds: it must stay whole while others are made and dropped
// around it, on this thread or another, and it may be moved and dropped on another thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/json_reader.h"

namespace kairon {
namespace {

std::string entities(int n, int seed) {
    std::string s = R"({"entities": [)";
    for (int i = 0; i < n; ++i)
        s += (i ? ", " : "") + std::string(R"({"name": "E)") + std::to_string(seed * 1000 + i) +
             R"(", "position": [)" + std::to_string(i) +
             R"(, 2], "tag": "a tag longer than a short string"})";
    return s + "]}";
}

// Every name and place the document holds, in order.
std::string contents(const json_document& doc) {
    static const std::string file = "doc.json";
    std::string out;
    const node es = node(doc, file).at("entities");
    for (std::size_t i = 0; i < es.size(); ++i)
        out += es.at(i).at("name").string() + " " +
               std::to_string(es.at(i).at("position").at(0).int32()) + " " +
               es.at(i).at("tag").string() + "\n";
    return out;
}

TEST(json_memory, a_document_outlives_the_documents_made_and_dropped_around_it) {
    const std::string kept_text = entities(50, 1);
    const json_document kept = parse_json(kept_text, "kept.json");
    const std::string expected = contents(kept);
    ASSERT_EQ(expected.substr(0, 43), "E1000 0 a tag longer than a short string\nE1");
    for (int round = 0; round < 20; ++round) {
        // Documents that fill many blocks and go, then heap memory that would reuse them.
        { const json_document gone = parse_json(entities(400, round + 2), "gone.json"); }
        std::vector<std::string> reuse(2000, std::string(40, 'x'));
        ASSERT_EQ(contents(kept), expected) << "round " << round;
    }
    // One made on another thread, dropped on this one, and one the other way about.
    json_document made_there;
    std::thread([&] { made_there = parse_json(entities(300, 7), "there.json"); }).join();
    json_document made_here = parse_json(entities(300, 8), "here.json");
    std::thread([&] { made_here = json_document(); }).join();
    std::vector<std::string> reuse(4000, std::string(40, 'y'));
    const std::string file = "there.json";
    EXPECT_EQ(node(made_there, file).at("entities").size(), 300u);
    EXPECT_EQ(node(made_there, file).at("entities").at(299).at("name").string(), "E7299");
    EXPECT_EQ(node(made_here, file).size(), 0u);  // null
    EXPECT_EQ(contents(kept), expected);
}

}  // namespace
}  // namespace kairon
