// Parsed documents share blocks of memory: a document must stay whole while others are made
// and dropped around it, on this thread or another.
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

TEST(json_memory, a_document_outlives_the_documents_made_and_dropped_around_it) {
    const std::string kept_text = entities(50, 1);
    const json kept = parse_json(kept_text, "kept.json");
    const std::string expected = kept.dump();
    for (int round = 0; round < 20; ++round) {
        // Documents that fill many blocks and go, then heap memory that would reuse them.
        { const json gone = parse_json(entities(400, round + 2), "gone.json"); }
        std::vector<std::string> reuse(2000, std::string(40, 'x'));
        ASSERT_EQ(kept.dump(), expected) << "round " << round;
    }
    // One made on another thread, dropped on this one, and one the other way about.
    json made_there;
    std::thread([&] { made_there = parse_json(entities(300, 7), "there.json"); }).join();
    json made_here = parse_json(entities(300, 8), "here.json");
    std::thread([&] { made_here = json(); }).join();
    std::vector<std::string> reuse(4000, std::string(40, 'y'));
    EXPECT_EQ(made_there.at("entities").size(), 300u);
    EXPECT_EQ(made_there.at("entities").at(299).at("name"), "E7299");
    EXPECT_EQ(kept.dump(), expected);
}

}  // namespace
}  // namespace kairon
