// The link button: each click hands the stored address to the browser exactly as authored.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input_script.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "game/catalogue.h"

namespace kairon {
namespace {

// Keeps its own copy of each address, since a string_view need not outlive the call.
class recording_browser : public browser {
public:
    void open_url(std::string_view address) override { opened.emplace_back(address); }
    std::vector<std::string> opened;
};

// A link button at the screen's centre (x 810..1110, y 465..615 on 1920x1080), authored with
// the address, or without the field.
std::string link_scene(const std::optional<std::string>& address) {
    nlohmann::json behaviour{{"type", "OpenURL"}};
    // Leaving the field out is a different case from storing an empty string, so the key is added
    // only when there is an address.
    if (address) behaviour["fields"] = {{"websiteAddress", *address}};
    // In nlohmann's nested braces, a list made up of string and value pairs becomes an object and
    // other lists become arrays: size is the array [200, 100], while anchor and size together are
    // members of one object.
    const nlohmann::json scene{
        {"entities",
         {{{"name", "Link"},
           {"ui",
            {{"anchor", "centre"},
             {"size", {200, 100}},
             {"button",
              {{"target", "Link"}, {"behaviour", "OpenURL"}, {"method", "OpenURLOnClick"}}}}},
           {"behaviours", {behaviour}}}}}};
    return scene.dump();
}

struct address_case {
    const char* name;
    std::optional<std::string> address;
};

// Names the case in failure messages instead of printing its address.
void PrintTo(const address_case& c, std::ostream* os) {
    *os << c.name;
}

class link_button : public ::testing::TestWithParam<address_case> {};

TEST_P(link_button, opens_exactly_the_stored_address_on_each_click) {
    const catalogue& types = game::game_catalogue();
    asset_library lib;
    auto scene = parse_scene(link_scene(GetParam().address), "link.json", "link", lib, types);
    world w(lib, types);
    recording_browser browser;
    w.set_browser(&browser);
    w.load_scene_now(*scene, -1);
    // The first two touches begin and end inside the button, at (960, 540) and (1000, 500). The
    // third begins inside but ends at (100, 100), so three touches give two clicks.
    for (const input_event& e :
         parse_input_script("0.10 touch began 1 960 540\n"
                            "0.20 touch ended 1 960 540\n"
                            "0.30 touch began 2 1000 500\n"
                            "0.40 touch ended 2 1000 500\n"
                            "0.50 touch began 3 960 540\n"
                            "0.60 touch ended 3 100 100\n",  // let go outside: no click
                            "clicks"))
        w.feed().push(e);
    // Sixty frames make one second, which passes the last event at 0.60.
    for (int i = 0; i < 60; ++i) w.frame(1.0f / 60);
    // A missing field is expected to act like an empty one: the browser is still called, with an
    // empty address.
    const std::string expected = GetParam().address.value_or("");
    EXPECT_EQ(browser.opened, (std::vector<std::string>{expected, expected}));
}

// Double and trailing spaces, quotes, shell characters, a leading "--" and UTF-8 bytes must all
// arrive unchanged, with no trimming or encoding on the way.
INSTANTIATE_TEST_SUITE_P(
    addresses, link_button,
    ::testing::Values(
        address_case{"plain", "https://example.org/kairon?from=title&lang=pt"},
        address_case{"spaces", "https://example.org/a b  c "},
        address_case{"quotes", R"(https://example.org/"it's" 'here')"},
        address_case{"shell", "https://x.org/$(touch /tmp/p);`id`|cat>/tmp/q&&rm -rf ~ #\\ *?"},
        address_case{"not_an_address", "--new-window file:///etc/passwd"},
        address_case{"utf8", "https://example.org/fim/transforma\xc3\xa7\xc3\xa3o"},
        address_case{"empty", std::string()}, address_case{"missing", std::nullopt}));

}  // namespace
}  // namespace kairon
