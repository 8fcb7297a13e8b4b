/*
 * Turns held keys into single presses by comparing each frame's keys with those of the frame
 * before, then loads the chosen campaign's scene.
 */
#include "flow/title_menu.h"

namespace kairon::flow {

void title_menu::describe(type_builder<title_menu>& t) {
    t.field("storyScene", &title_menu::storyScene)
        .field("superBuildIndex", &title_menu::superBuildIndex);
}

// The two keys count as one: space pressed while "1" is down is no new press.
bool title_menu::story_keys() const {
    return world().input().key("1") || world().input().key("space");
}
bool title_menu::super_keys() const {
    return world().input().key("2");
}

void title_menu::on_start() {
    // Space pressed to leave the closing screen must not also pick a campaign.
    m_story_held = story_keys();
    m_super_held = super_keys();
}

void title_menu::on_frame() {
    const bool story = story_keys(), super = super_keys();
    // If both go down in one frame the story wins, and the super press is spent.
    if (story && !m_story_held)
        StartStory();
    else if (super && !m_super_held)
        StartSuper();
    m_story_held = story;
    m_super_held = super;
}

void title_menu::StartStory() {
    world().load_scene(storyScene);
}

void title_menu::StartSuper() {
    world().load_scene(superBuildIndex);
}

}  // namespace kairon::flow
