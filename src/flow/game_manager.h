// The game manager: moves the player from scene to scene. One lives in every playable scene and
// claims the world's shared slot when it comes into being; the others find it there when they
// start. Story enemies report defeats to `level` (the scene's quota), bosses to `level_super`
// (the next build index), fighters to `die` (restart). All its loads are delayed calls, so
// they belong to this scene and are dropped with it.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/catalogue.h"
#include "engine/world.h"

namespace kairon::flow {

class GameManager : public behaviour {
public:
    static constexpr const char* type_name = "GameManager";
    ref<kairon::animator> transition;  // not used by the game manager itself
    std::int32_t health = 0;           // starting health of the story fighter
    std::int32_t health_super = 1000;  // starting health of the super fighter

    static void describe(type_builder<GameManager>& t);
    // The scene's game manager: the world's shared slot.
    static ref<GameManager>& gameManager(kairon::world& w) { return w.shared_slot<GameManager>(); }

    void on_create() override;
    void on_start() override;

    void level();
    void level_super();
    void die();
    void restart();
    void loadlevel_super();
    void loadLevel_2();
    void loadLevel_3();
    void loadLevel_4();
    void loadLevel_5();
    void endgame();

    std::int32_t quota(int row) const;
    // The active story scene's remaining quota; nullopt outside the five story scenes.
    std::optional<std::int32_t> remaining() const;
    // When the first pending load after a cleared scene, or the first restart after a death,
    // falls due (game time, seconds); -1 while none is pending. For the HUD only.
    double cleared_at() const { return m_cleared_at; }
    double defeated_at() const { return m_defeated_at; }

private:
    void level_start();

    std::int32_t enemy_level1 = 2;
    std::int32_t enemy_level2 = 2;
    std::int32_t enemy_level3 = 1;
    std::int32_t enemy_level4 = 3;
    std::int32_t enemy_level5 = 1;
    ref<audio_source> audio1;

    void note(double& due, double delay) const;
    double m_cleared_at = -1;
    double m_defeated_at = -1;

public:
    // What delayed calls, animation events and buttons may run, by name or member pointer.
    static constexpr method_table callable{
        method{"level", &GameManager::level},
        method{"level_super", &GameManager::level_super},
        method{"die", &GameManager::die},
        method{"restart", &GameManager::restart},
        method{"loadlevel_super", &GameManager::loadlevel_super},
        method{"level_start", &GameManager::level_start},
        method{"loadLevel_2", &GameManager::loadLevel_2},
        method{"loadLevel_3", &GameManager::loadLevel_3},
        method{"loadLevel_4", &GameManager::loadLevel_4},
        method{"loadLevel_5", &GameManager::loadLevel_5},
        method{"endgame", &GameManager::endgame},
    };
};

}  // namespace kairon::flow
