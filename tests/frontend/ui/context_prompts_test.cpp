// The scene's prompts: shown once their place is in view, gone once done in view, in order.
#include "frontend/ui/context_prompts.h"

#include <gtest/gtest.h>

namespace kairon::frontend {
namespace {

input_event key(const char* name) {
    input_event e;
    e.what = input_event::kind::key_down;
    e.key = name;
    return e;
}
input_event touch_at(float x) {
    input_event e;
    e.what = input_event::kind::touch_began;
    e.x = x;
    e.y = 300;
    return e;
}
input_event stick(float y) {
    input_event e;
    e.what = input_event::kind::joystick;
    e.y = y;
    return e;
}

struct fixture {
    scene_desc scene;
    context_prompts prompts;
    float view_right = 0;  // the view shows x up to this
    fixture() {
        scene.prompts = {{"jump", {10, 0}}, {"fire", {20, 2}}};
        prompts.start(&scene);
    }
    void view_to(float right) {
        view_right = right;
        prompts.look([&](vec2 at) { return at.x <= view_right; });
    }
    std::string shown() const {
        const scene_prompt* p = prompts.current();
        return p ? p->action : "";
    }
};

TEST(context_prompts, each_shows_when_its_place_comes_into_view_and_goes_once_done_there) {
    fixture f;
    f.view_to(5);
    EXPECT_EQ(f.shown(), "");
    f.prompts.observe(key("up"));  // a jump before the pit is in sight
    f.view_to(10);
    EXPECT_EQ(f.shown(), "jump") << "done out of context is not done";
    f.prompts.observe(key("space"));
    EXPECT_EQ(f.shown(), "jump") << "firing does not answer a jump prompt";
    f.prompts.observe(key("up"));
    EXPECT_EQ(f.shown(), "");
    f.view_to(8);  // back out of view and in again: a done prompt stays gone
    f.view_to(12);
    EXPECT_EQ(f.shown(), "");
    f.view_to(20);
    EXPECT_EQ(f.shown(), "fire");
}

TEST(context_prompts, a_touch_or_the_stick_answers_them_as_keys_do) {
    struct answer_case {
        const char* what;
        input_event e;
        const char* left;  // the prompt still shown after it
    };
    const answer_case cases[] = {
        {"the stick pushed up", stick(0.5f), "fire"},
        {"the stick not quite up", stick(0.49f), "jump"},
        {"a touch on the centre line is the stick's", touch_at(640), "jump"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixture f;
        f.view_to(30);
        f.prompts.observe(c.e);
        EXPECT_EQ(f.shown(), c.left);
    }
    fixture f;
    f.view_to(30);
    f.prompts.observe(key("up"));
    f.prompts.observe(touch_at(641));
    EXPECT_EQ(f.shown(), "") << "a touch right of the middle fires";
}

}  // namespace
}  // namespace kairon::frontend
