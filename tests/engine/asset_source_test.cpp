// The asset source: plain files give their bytes, a missing file is one clear line, and the
// loader reads only what project.json and the files it names name, so the game runs from a
// source that cannot list anything (as inside an APK).
#include "engine/asset_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/trace.h"
#include "engine/scene_loader.h"
#include "game/catalogue.h"
#include "support/scripted.h"
#include "support/test_world.h"

namespace kairon::testing {
namespace {

namespace fs = std::filesystem;

// Files held in memory: there is no folder to list. Records every name it was asked for.
class memory_source final : public asset_source {
public:
    // File contents by name, relative to the assets folder and with forward slashes, as the loader
    // asks for them.
    std::map<std::string, std::string> files;
    // Mutable because try_read is const. As a set it tells which names were asked for, not how
    // often.
    mutable std::set<std::string> asked;

    // The name is noted before the lookup, so names that are not there are recorded too. An empty
    // file gives an empty string, which is not the same as the nullopt of a missing one.
    std::optional<std::string> try_read(const std::string& name) const override {
        asked.insert(name);
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    std::string where(const std::string& name) const override { return "mem:" + name; }
};

// Reads the whole folder once, so files changed afterwards do not reach the copy. Files are opened
// as binary to keep line ends and fonts byte for byte, and generic_string makes the names use
// forward slashes on every platform.
memory_source copy_of(const std::string& dir) {
    memory_source m;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        m.files[e.path().lexically_relative(dir).generic_string()] = ss.str();
    }
    return m;
}

TEST(file_source, gives_the_bytes_and_a_missing_file_is_one_line) {
    test_assets files;
    // The length is given because the text holds a zero byte; without it the string would end
    // after the first letter. The six bytes also cover a Windows line end and a byte that is not
    // valid UTF-8, which a text conversion would spoil.
    const std::string bytes("a\0b\r\n\xff", 6);
    files.file("templates/t.json", bytes);
    const file_source source(files.dir());
    EXPECT_EQ(source.read("templates/t.json"), bytes);
    // try_read reports a missing file as nullopt, while read, tested below, throws a load_error
    // that names the path.
    EXPECT_EQ(source.try_read("templates/none.json"), std::nullopt);
    EXPECT_EQ(source.try_read("nowhere/none.json"), std::nullopt)
        << "a missing folder is a missing file";
    try {
        (void)source.read("scenes/none.json");
        ADD_FAILURE() << "a missing file read";
    } catch (const load_error& e) {
        EXPECT_EQ(std::string(e.what()), files.dir() + "/scenes/none.json:/: no such file");
    }
}

// Accepted names are plain relative paths with forward slashes. Refused are the empty name,
// absolute paths, empty parts as in a double or trailing slash, parts that start with a dot,
// backslashes and line breaks.
TEST(asset_name, stays_inside_the_assets) {
    struct row {
        const char* name;
        bool ok;
    };
    for (const row& r :
         {row{"project.json", true}, row{"fonts/DejaVuSans.ttf", true}, row{"a/b/c.json", true},
          row{"", false}, row{"/etc/passwd", false}, row{"../x", false}, row{"fonts/../x", false},
          row{"./x", false}, row{"fonts//x", false}, row{"fonts/", false}, row{".hidden", false},
          row{"a\\b", false}, row{"a\nb", false}})
        EXPECT_EQ(asset_name_ok(r.name), r.ok) << r.name;
    // Given as a view with its length, since the zero byte would end an ordinary C string after
    // one letter and the name would then look fine.
    EXPECT_FALSE(asset_name_ok(std::string_view("a\0b", 3)));
}

// Both files that nothing names are bad: one is cut off JSON, the other has an unknown key.
// Loading succeeds only because neither is opened, and the set of names asked for confirms it.
TEST(loader_source, reads_only_what_is_named) {
    test_assets files;
    files.project({"a"})
        .file("scenes/a.json", R"({"entities": [{"template": "used"}]})")
        .file("scenes/unnamed.json", R"({"entities": [})")
        .file("templates/used.json", R"({"name": "Used"})")
        .file("templates/unused.json", R"({"name": "Unused", "nonsense": 1})");
    memory_source source = copy_of(files.dir());
    const auto lib = load_assets(source, test_catalogue());
    EXPECT_EQ(source.asked,
              (std::set<std::string>{"project.json", "scenes/a.json", "templates/used.json"}));
    EXPECT_EQ(lib->scenes.size(), 1u);
    EXPECT_EQ(lib->templates.size(), 1u);
    // The desktop's check still finds the files nothing names.
    const auto problems = check_assets(files.dir(), test_catalogue());
    // The check goes through the folder itself, so it meets both bad files; the template is
    // reported before the scene.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("templates/unused.json"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("scenes/unnamed.json"), std::string::npos) << problems[1];
}

// `kairon check` reads the game's every file once: the project, each scene and template,
// each sheet and its picture, the fonts; what it read is the library it reports on.
TEST(loader_source, the_check_reads_each_file_once) {
    struct counting_source final : asset_source {
        file_source files{KAIRON_SOURCE_ASSETS};
        // Counts requests and not just names, so a file read once by the loader and again by the
        // check shows up as 2.
        mutable std::map<std::string, int> reads;
        std::optional<std::string> try_read(const std::string& name) const override {
            ++reads[name];
            return files.try_read(name);
        }
        std::string where(const std::string& name) const override { return files.where(name); }
    } source;
    const asset_check checked =
        check_all_assets(KAIRON_SOURCE_ASSETS, source, game::game_catalogue());
    ASSERT_TRUE(checked.problems.empty()) << checked.problems.front();
    // The library comes back with the problems, so a caller can report on it without loading the
    // assets again.
    ASSERT_TRUE(checked.library);
    for (const auto& [name, n] : source.reads) EXPECT_EQ(n, 1) << name;
    EXPECT_EQ(source.reads.count("scenes/title.json"), 1u);
    EXPECT_EQ(source.reads.count("project.json"), 1u);
    EXPECT_EQ(checked.library->scenes.count("title"), 1u);
    EXPECT_FALSE(checked.library->templates.empty());
}

TEST(loader_source, a_scene_or_font_that_is_not_there_is_one_line) {
    struct row {
        const char* what;
        // Raw JSON put into project.json after the build order; it has to begin with a comma when
        // it is not empty.
        std::string project_extra;
        std::vector<std::string> order;
        std::string expect;  // the line's end
    };
    // The number in each message counts from 0: in the order a, gone the missing scene is
    // /build_order/1. A scene name that leads outside the folder gets the same message as a
    // missing one.
    for (const row& r : {row{"build order",
                             "",
                             {"a", "gone"},
                             "project.json:/build_order/1: no scene file scenes/gone.json"},
                         row{"outside",
                             "",
                             {"a", "../a"},
                             "project.json:/build_order/1: no scene file scenes/../a.json"},
                         row{"template",
                             "",
                             {"b"},
                             "scenes/b.json:/entities/0/template: unknown template \"gone\""}}) {
        test_assets files;
        files.project(r.order, r.project_extra)
            .file("scenes/a.json", R"({"entities": []})")
            .file("scenes/b.json", R"({"entities": [{"template": "gone"}]})");
        // Loading from the copy gives messages that start with mem: and not with a temporary
        // folder, so the whole line can be compared.
        memory_source source = copy_of(files.dir());
        try {
            (void)load_assets(source, test_catalogue());
            ADD_FAILURE() << r.what << " loaded";
        } catch (const load_error& e) {
            const std::string line = e.what();
            EXPECT_EQ(line, "mem:" + r.expect) << r.what;
        }
        // A name such as scenes/../a.json must be refused before the source is asked, so that no
        // source has to guard against it.
        for (const auto& n : source.asked)
            EXPECT_TRUE(asset_name_ok(n)) << r.what << ": asked for " << n;
    }
    test_assets files;
    files.project({"a"}, R"(, "fonts": {"regular": "fonts/none.ttf"})")
        .file("scenes/a.json", R"({"entities": []})");
    // The font is named but absent, and the check reports it as a problem in its own line without
    // throwing.
    const auto problems = check_assets(files.dir(), test_catalogue());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], files.dir() + "/fonts/none.ttf:/: no such file");
    // Writes the project again with a font path that leads out of the assets; loading the project
    // alone must already throw.
    files.project({"a"}, R"(, "fonts": {"regular": "../fonts/x.ttf"})");
    EXPECT_THROW((void)load_project(file_source(files.dir())), load_error);
}

// A campaign scene from a source with no folders plays as it does from the folder.
TEST(loader_source, the_campaign_plays_without_listing_a_folder) {
    const catalogue& types = game::game_catalogue();
    memory_source memory = copy_of(KAIRON_SOURCE_ASSETS);
    // Loads a fresh library and world for each source, with the same seed and the same 1200 frames
    // of 1/60 s, so the source is the only difference between the two traces.
    auto trace_of = [&](const asset_source& source) {
        const auto lib = load_assets(source, types);
        world w(*lib, types, 1);
        std::ostringstream out;
        app::trace_writer trace(w, out, false);
        // Added before the scene is loaded, so what happens during loading is traced as well.
        w.add_observer(&trace);
        w.load_scene_now("level_04");
        for (int i = 0; i < 20 * 60; ++i) w.frame(1.0f / 60);
        trace.end(20 * 60);
        trace.dump();
        return out.str();
    };
    const std::string from_memory = trace_of(memory);
    EXPECT_EQ(from_memory, trace_of(file_source(KAIRON_SOURCE_ASSETS)));
    // Two traces of a game in which nothing happens would be equal too, so the trace must show a
    // spawn and no error.
    EXPECT_NE(from_memory.find("spawn"), std::string::npos) << from_memory.substr(0, 400);
    EXPECT_EQ(from_memory.find("error"), std::string::npos) << from_memory.substr(0, 400);
    // The loader may not try a name to see whether it exists: each one it asked for must be there.
    for (const auto& n : memory.asked)
        EXPECT_TRUE(memory.files.count(n)) << "asked for " << n << ", which is not there";
}

}  // namespace
}  // namespace kairon::testing
