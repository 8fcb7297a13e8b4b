// The transformation sequence entity: plays "intro" for 3 s of game time, then removes itself.
#pragma once

#include "engine/catalogue.h"

namespace kairon::effects {

class transformacao : public behaviour {
public:
    static constexpr const char* type_name = "transformacao";
    static void describe(type_builder<transformacao>& t);

    void on_start() override;
    void fim();

private:
    ref<kairon::animator> animator;

public:
    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"fim", &transformacao::fim}};
};

// Sound behaviours that scenes may carry; they do nothing.
class AudioManager : public behaviour {
public:
    static constexpr const char* type_name = "AudioManager";
    static void describe(type_builder<AudioManager>&) {}
};

class SoundManagerScript : public behaviour {
public:
    static constexpr const char* type_name = "SoundManagerScript";
    static void describe(type_builder<SoundManagerScript>&) {}
};

class audiorun : public behaviour {
public:
    static constexpr const char* type_name = "audiorun";
    static void describe(type_builder<audiorun>&) {}
    void Running() {}

    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"Running", &audiorun::Running}};
};

}  // namespace kairon::effects
