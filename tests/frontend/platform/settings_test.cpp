// The window's memory: settings and progress survive a save and a load, and no file, however
// torn or hostile, keeps the game from starting: it gives the defaults and one warning line.
#include "frontend/platform/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "engine/scene_loader.h"
#include "game/catalogue.h"
#include "support/test_world.h"

namespace kairon::frontend {
namespace {

using kairon::testing::game_assets;

namespace fs = std::filesystem;

// Counts newline characters, so a warning that lacks its closing newline counts as no line and
// fails the checks for exactly one.
int lines(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// Saves one settings value, loads it back from the same storage and compares the two as whole
// values. A field lost on the way comes back as its default, so only a value that differs from the
// default can show the loss: give a new field such a value here.
TEST(settings_file, round_trips_every_field) {
    memory_storage store;
    settings s;
    s.music_volume = 0.25f;
    s.effects_volume = 0;
    s.vibration = false;
    s.fullscreen = true;
    s.controls["charge"] = "K";
    s.language = "es";
    s.health_number = s.jump_button = s.left_handed = true;
    s.screen_shake = false;
    s.reduced_flashing = s.high_contrast = true;
    std::ostringstream warn;
    ASSERT_TRUE(save_settings(store, s, warn));
    // The save and the load share one warning stream, so the check after this covers both.
    EXPECT_EQ(load_settings(store, warn), s);
    EXPECT_EQ(warn.str(), "");
}

// No file at all is an ordinary first start and stays silent. A file that is there but empty is
// different: the table in the next test expects a warning for it.
TEST(settings_file, a_missing_file_gives_the_defaults_without_a_word) {
    memory_storage store;
    std::ostringstream warn;
    EXPECT_EQ(load_settings(store, warn), settings{});
    EXPECT_EQ(warn.str(), "");
}

// Text that does not parse is dropped whole: the torn file's music volume of 0.3 is complete, yet
// the defaults are expected. Text that parses loses only its wrong values, which is why many rows
// carry an effects volume of 0.5 that must survive beside the mistake.
TEST(settings_file, a_bad_file_gives_the_defaults_for_what_it_got_wrong_and_one_line) {
    // Expected by the rows that spoil a control or the language: everything at its default except
    // the good effects volume next to the bad entry.
    settings half;  // a file right about everything but the music volume
    half.effects_volume = 0.5f;
    const struct {
        const char* name;
        std::string text;
        settings expected;
    } cases[] = {
        {"empty", "", settings{}},
        {"torn mid-write", "{\"music_volume\": 0.3, \"effe", settings{}},
        {"not an object", "[1, 2, 3]", settings{}},
        {"binary", std::string("\x00\xff\xfe{", 4), settings{}},
        {"nested a million deep", std::string(1000000, '[') + std::string(1000000, ']'),
         settings{}},
        {"deep inside an object", "{\"controls\": {\"jump\": [[[[[[\"W\"]]]]]]}}", settings{}},
        {"wrong types", "{\"music_volume\": \"loud\", \"vibration\": 1, \"controls\": 7}",
         settings{}},
        {"out of range", "{\"music_volume\": 1e300, \"effects_volume\": 0.5}",
         [] {
             settings s;
             // A number outside the range goes to the nearest end of it and is not reset to the
             // default: 1e300 becomes 1. It still costs a warning line.
             s.music_volume = 1;
             s.effects_volume = 0.5f;
             return s;
         }()},
        {"negative", "{\"music_volume\": -4, \"effects_volume\": 0.5}",
         [] {
             settings s;
             // The same at the lower end: -4 becomes 0.
             s.music_volume = 0;
             s.effects_volume = 0.5f;
             return s;
         }()},
        {"a window key bound", "{\"controls\": {\"jump\": \"Escape\"}, \"effects_volume\": 0.5}",
         half},
        {"an unknown key", "{\"controls\": {\"jump\": \"NoSuchKey\"}, \"effects_volume\": 0.5}",
         half},
        {"a language we do not speak", "{\"language\": \"../x\", \"effects_volume\": 0.5}", half},
        // Left is on A already: jump there too would lose one of them.
        {"two actions on one key", "{\"controls\": {\"jump\": \"A\"}, \"effects_volume\": 0.5}",
         half},
        {"five actions on one key",
         "{\"controls\": {\"left\": \"A\", \"right\": \"A\", \"jump\": \"A\", \"strike\": "
         "\"A\", \"charge\": \"A\"}, \"effects_volume\": 0.5}",
         half},
        {"a key name cut at a NUL",
         "{\"controls\": {\"jump\": \"Up\\u0000B\"}, \"effects_volume\": 0.5}", half},
        {"a key name with a newline",
         "{\"controls\": {\"jump\": \"Up\\n\"}, \"effects_volume\": 0.5}", half},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row has its own storage and warning stream, so a line counted below can only come
        // from that row.
        memory_storage store;
        store.files[k_settings_file] = c.text;
        std::ostringstream warn;
        EXPECT_EQ(load_settings(store, warn), c.expected);
        // One line for the whole file, not one per mistake: the row of wrong types has three bad
        // values and still expects a single line.
        EXPECT_EQ(lines(warn.str()), 1) << warn.str();
        // Searching backwards from position 0 can only match at the start, so this checks the
        // prefix.
        EXPECT_EQ(warn.str().rfind("kairon: settings.json: ", 0), 0u) << warn.str();
    }
}

// A key the loader does not know is no mistake, even when it holds an object: it is skipped
// without a warning, and the known key after it is still read.
TEST(settings_file, unknown_keys_are_ignored_and_known_ones_kept) {
    memory_storage store;
    store.files[k_settings_file] = "{\"from_a_newer_game\": {\"x\": 1}, \"fullscreen\": true}";
    std::ostringstream warn;
    EXPECT_TRUE(load_settings(store, warn).fullscreen);
    EXPECT_EQ(warn.str(), "");
}

// Reaching a scene returns true only when it is new to the record, so the second start2 gives
// false. The scenes are reached out of order on purpose, to tell the furthest scene from the
// latest one.
TEST(progress_file, round_trips_and_continues_from_the_furthest_scene) {
    memory_storage store;
    progress p;
    EXPECT_TRUE(p.reach("story", "start2"));
    EXPECT_TRUE(p.reach("story", "level_03_halvex"));
    EXPECT_TRUE(p.reach("story", "level_02"));
    EXPECT_FALSE(p.reach("story", "start2"));
    EXPECT_TRUE(p.reach("super", "super_tarsk"));
    p.last = "super";
    std::ostringstream warn;
    ASSERT_TRUE(save_progress(store, p, warn));
    // The loader takes the assets as well, because it checks the names in the file against the
    // scenes and campaigns that exist.
    const progress back = load_progress(store, game_assets(), warn);
    EXPECT_EQ(back, p);
    EXPECT_EQ(warn.str(), "");
    // level_02 was reached after level_03_halvex, so an answer taken from the last scene reached
    // would fail here.
    EXPECT_EQ(back.furthest("story", game_assets()), "level_03_halvex");
    EXPECT_EQ(back.furthest("super", game_assets()), "super_tarsk");
    EXPECT_EQ(progress{}.furthest("story", game_assets()), "");
}

// Progress follows the same rule as settings: a torn file gives nothing, not even the start2
// written in full before the tear, while a file that parses loses only the entries that are wrong.
TEST(progress_file, a_bad_file_keeps_only_real_scenes_of_their_campaign) {
    // Expected by the rows that put a good start2 beside something to be refused: the bad entry
    // must go without taking start2 with it.
    progress only_start;
    only_start.reach("story", "start2");
    const struct {
        const char* name;
        std::string text;
        progress expected;
    } cases[] = {
        {"empty", "", progress{}},
        {"torn", "{\"reached\": {\"story\": [\"start2\", \"lev", progress{}},
        {"no reached", "{\"story\": [\"start2\"]}", progress{}},
        {"a scene of the other campaign",
         "{\"reached\": {\"story\": [\"start2\", \"super_tarsk\"]}}", only_start},
        {"a scene that does not exist",
         "{\"reached\": {\"story\": [\"start2\", \"../../etc/passwd\"]}}", only_start},
        {"a campaign that does not exist",
         "{\"reached\": {\"story\": [\"start2\"], \"x\": [\"start2\"]}}", only_start},
        {"not names", "{\"reached\": {\"story\": [\"start2\", 3, null, {}]}}", only_start},
        {"deep", "{\"reached\": {\"story\": [[[[[[[[\"start2\"]]]]]]]]}}", progress{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        memory_storage store;
        store.files[k_progress_file] = c.text;
        std::ostringstream warn;
        EXPECT_EQ(load_progress(store, game_assets(), warn), c.expected);
        // The row with a number, a null and an object in its list has three bad entries and still
        // gives one line.
        EXPECT_EQ(lines(warn.str()), 1) << warn.str();
    }
}

// A file that is there and cannot be read is never written over: it is kept aside, or held
// and not saved over, and one line says which and why.
TEST(player_files, an_unreadable_file_is_never_written_over) {
    // The process id keeps two test runs at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("kairon-unreadable-" + std::to_string(::getpid()));
    const struct {
        const char* what;
        const char* file;
        // A function rather than a ready storage: the disk rows put a link or a folder into dir,
        // which the loop empties and makes again just before calling it.
        std::function<std::unique_ptr<storage>()> make;  // the file there, unreadable
        std::string line;                                // after "kairon: WHERE: "
        bool kept_aside;                                 // else held
    } cases[] = {
        {"progress, no permission, kept aside", k_progress_file,
         [] {
             // The contents stay in files while unreadable makes the read fail with this reason,
             // so the test can later see whether "old" was moved, kept or written over.
             auto m = std::make_unique<memory_storage>();
             m->files[k_progress_file] = "old";
             m->unreadable[k_progress_file] = "cannot read the file (Permission denied)";
             return m;
         },
         "cannot read the file (Permission denied); kept aside as progress.json.unreadable, "
         "starting with no progress",
         true},
        {"progress, where nothing can be kept aside", k_progress_file,
         [] {
             auto m = std::make_unique<memory_storage>();
             m->files[k_progress_file] = "old";
             m->unreadable[k_progress_file] = "cannot read the file (Permission denied)";
             // With no way to move the file aside, the only way to protect it is to refuse the
             // save.
             m->can_keep_aside = false;
             return m;
         },
         "cannot read the file (Permission denied); starting with no progress, and it is not "
         "saved over until it can be read (this storage cannot keep a file aside)",
         false},
        {"settings, where nothing can be kept aside", k_settings_file,
         [] {
             auto m = std::make_unique<memory_storage>();
             m->files[k_settings_file] = "old";
             m->unreadable[k_settings_file] = "cannot read the file (Input/output error)";
             m->can_keep_aside = false;
             return m;
         },
         "cannot read the file (Input/output error); using the default settings, and it is not "
         "saved over until it can be read (this storage cannot keep a file aside)",
         false},
        {"progress, a loop of links on disk", k_progress_file,
         [&] {
             // The link's target is its own name in the same folder, so following it never ends.
             fs::create_symlink(k_progress_file, dir / k_progress_file);
             return std::make_unique<folder_storage>(dir);
         },
         "cannot read the file (a loop of symbolic links); kept aside as "
         "progress.json.unreadable, starting with no progress",
         true},
        {"settings, a folder on disk", k_settings_file,
         [&] {
             fs::create_directory(dir / k_settings_file);
             return std::make_unique<folder_storage>(dir);
         },
         "is a folder, not a file; kept aside as settings.json.unreadable, using the default "
         "settings",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder must be emptied before make runs, or what an earlier row left there would get
        // in its way.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::unique_ptr<storage> store = c.make();
        std::ostringstream warn;
        // Compares the text of the names; two plain character pointers would compare addresses.
        const bool progress_file = std::string(c.file) == k_progress_file;
        if (progress_file)
            (void)load_progress(*store, game_assets(), warn);
        else
            (void)load_settings(*store, warn);
        // The whole text is compared, so a second line would fail too. The storage itself says
        // where the file is, which lets one check serve both memory and disk.
        EXPECT_EQ(warn.str(), "kairon: " + store->where(c.file) + ": " + c.line + "\n");
        // The first scene reached, or a changed setting, saves.
        warn.str("");
        progress p;
        p.reach("story", "start2");
        // Uses the same storage object the load used, so that a file held by the load is still
        // held now. Once a file is kept aside its name is free and the save succeeds; a held file
        // makes the save return false.
        const bool saved = progress_file ? save_progress(*store, p, warn)
                                         : save_settings(*store, settings{}, warn);
        EXPECT_EQ(saved, c.kept_aside);
        EXPECT_EQ(warn.str(), "");  // the load said it once
        std::string why;
        if (c.kept_aside) {
            // The save has put a new, readable file under the old name.
            EXPECT_TRUE(store->read(c.file, why).has_value()) << why;
            const std::string kept = std::string(c.file) + ".unreadable";
            // The cast gives null for a folder_storage, which is then checked on disk. There the
            // link's own status is asked for, because following a link to itself would fail
            // instead of finding it.
            if (auto* m = dynamic_cast<memory_storage*>(store.get()))
                EXPECT_EQ(m->files.at(kept), "old");
            else
                EXPECT_TRUE(fs::exists(fs::symlink_status(dir / kept)));
        } else {
            // Held rows must use memory_storage: this cast to a reference throws for any other
            // kind.
            EXPECT_EQ(dynamic_cast<memory_storage&>(*store).files.at(c.file), "old");
        }
    }
    // A second unreadable file does not go over the first one kept aside.
    fs::remove_all(dir);
    fs::create_directories(dir);
    folder_storage disk(dir);
    std::string kept, why;
    for (const char* expected : {"progress.json.unreadable", "progress.json.unreadable-2"}) {
        // Keeping the folder aside frees its name, so each pass makes it again; the second pass
        // finds the first kept name taken and must get "-2".
        fs::create_directory(dir / k_progress_file);
        ASSERT_TRUE(disk.keep_aside(k_progress_file, kept, why)) << why;
        EXPECT_EQ(kept, expected);
    }
    fs::remove_all(dir);
}

// Walks a folder_storage through a missing file, a first write, a replacement, two unreadable
// entries and a folder that cannot be written to.
TEST(folder_storage, replaces_a_file_whole_and_leaves_no_temporary_file) {
    const fs::path dir =
        fs::temp_directory_path() / ("kairon-storage-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    folder_storage store(dir);
    std::string why;
    // A missing file and an unreadable one both read as no value; only the reason tells them
    // apart, and for a missing file it stays empty.
    EXPECT_FALSE(store.read("settings.json", why).has_value());
    EXPECT_EQ(why, "");
    ASSERT_TRUE(store.write("settings.json", "first", why)) << why;
    ASSERT_TRUE(store.write("settings.json", "second", why)) << why;
    EXPECT_EQ(store.read("settings.json", why).value_or("?"), "second");
    // Counts the entries in the folder: settings.json alone gives 1, and a temporary file left by
    // either write would make it more.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // A file too big to be ours, and a folder where the file should be, are read as absent
    // with a reason.
    std::ofstream(dir / "progress.json") << std::string(folder_storage::k_max_bytes + 1, ' ');
    // The file is one byte over the limit, the smallest size that must be refused.
    EXPECT_FALSE(store.read("progress.json", why).has_value());
    EXPECT_NE(why, "");
    fs::create_directory(dir / "odd.json");
    why.clear();
    EXPECT_FALSE(store.read("odd.json", why).has_value());
    EXPECT_EQ(why, "is a folder, not a file");

    // A folder that cannot take the file: the write fails and says so, nothing is left.
    folder_storage nowhere(dir / "missing" / "deeper");
    // The reason from the read above is still in here, and without clearing it the check for a
    // reason would pass even if the write gave none.
    why.clear();
    EXPECT_FALSE(nowhere.write("settings.json", "x", why));
    EXPECT_NE(why, "");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kairon::frontend
