// The title screen's menu: two buttons (or the keys "1" or "space" and "2") start the story
// campaign at its first scene or the super campaign at its first build index. A key already
// held when the title appears counts only once it has been released and pressed again.
#pragma once

#include <string>

#include "engine/catalogue.h"
#include "engine/world.h"

namespace kairon::flow {

class title_menu : public behaviour {
public:
    static constexpr const char* type_name = "title_menu";
    std::string storyScene = "start2";  // the story campaign's first scene
    std::int32_t superBuildIndex = 0;   // the super campaign's first scene, by build index

    static void describe(type_builder<title_menu>& t);

    void on_start() override;
    void on_frame() override;

    void StartStory();
    void StartSuper();

private:
    bool story_keys() const;
    bool super_keys() const;

    bool m_story_held = false;
    bool m_super_held = false;

public:
    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{
        method{"StartStory", &title_menu::StartStory},
        method{"StartSuper", &title_menu::StartSuper},
    };
};

}  // namespace kairon::flow
