/*
 * Turns reported defeats into delayed scene changes. A report arrives through level, level_super
 * or die, which queues a loader with call_later and notes when it falls due; level does so only
 * once the scene's quota reaches zero. The loader then asks the world for the next scene, and the
 * change happens at the end of that frame. level counts down in the same fields that quota and
 * remaining read, so those two give what is left now.
 */
#include "flow/game_manager.h"

#include <string_view>

namespace kairon::flow {

void GameManager::describe(type_builder<GameManager>& t) {
    t.field("transition", &GameManager::transition)
        .field("health", &GameManager::health)
        .field("health_super", &GameManager::health_super)
        .internal("enemy_level1", &GameManager::enemy_level1)
        .internal("enemy_level2", &GameManager::enemy_level2)
        .internal("enemy_level3", &GameManager::enemy_level3)
        .internal("enemy_level4", &GameManager::enemy_level4)
        .internal("enemy_level5", &GameManager::enemy_level5)
        .internal("audio1", &GameManager::audio1);
}

void GameManager::on_create() {
    ref<GameManager>& slot = gameManager(world());
    if (slot) {  // a second manager in the scene: the first keeps the slot
        world().destroy(self());
        return;
    }
    slot = ref<GameManager>(self().id(), this);
}

void GameManager::on_start() {
    take_audio(self(), audio1, 0);
}

void GameManager::level() {
    struct row {
        std::string_view scene;
        std::int32_t GameManager::*counter;
        method_id loader;
    };
    // The row whose scene name matches picks the counter and the loader; in any other scene a
    // report does nothing.
    static constexpr row rows[] = {
        {"start2", &GameManager::enemy_level1, &GameManager::loadLevel_2},
        {"level_02", &GameManager::enemy_level2, &GameManager::loadLevel_3},
        {"level_03_halvex", &GameManager::enemy_level3, &GameManager::loadLevel_4},
        {"level_04", &GameManager::enemy_level4, &GameManager::loadLevel_5},
        {"level_final", &GameManager::enemy_level5, &GameManager::endgame},
    };
    const std::string& scene = world().scene_name();
    for (const row& r : rows) {
        if (scene != r.scene) continue;
        this->*r.counter -= 1;
        // Testing for exactly zero queues one load: a quota of 2 goes 1, 0 (load), and a further
        // report makes it -1 and is ignored. A quota must therefore start at 1 or more.
        if (this->*r.counter == 0) {
            audio1->play();
            call_later(r.loader, 1.0f);
            note(m_cleared_at, 1.0);
        }
        return;
    }
}

void GameManager::note(double& due, double delay) const {
    // Negative means unset, so the first time stays: deaths at 10.0 and 10.5 both queue a restart,
    // but the noted time remains 12.0.
    if (due < 0) due = world().time() + delay;
}

std::optional<std::int32_t> GameManager::remaining() const {
    // Must keep the order of the rows in level, since the position here is the row given to quota.
    static constexpr std::string_view scenes[] = {"start2", "level_02", "level_03_halvex",
                                                  "level_04", "level_final"};
    for (int i = 0; i < 5; ++i)
        if (world().scene_name() == scenes[i]) return quota(i);
    return std::nullopt;
}

std::int32_t GameManager::quota(int row) const {
    const std::int32_t values[] = {enemy_level1, enemy_level2, enemy_level3, enemy_level4,
                                   enemy_level5};
    return row >= 0 && row < 5 ? values[row] : 0;
}

void GameManager::level_super() {
    call_later(&GameManager::loadlevel_super, 2.0f);
    note(m_cleared_at, 2.0);
}

void GameManager::die() {
    call_later(&GameManager::restart, 2.0f);
    note(m_defeated_at, 2.0);
}

// The active scene again, from the file it came from when it is not one of the project's.
void GameManager::restart() {
    world().reload_scene();
}

void GameManager::loadlevel_super() {
    const int index = world().scene_index();
    // Build index 9 ends the run by name; any other goes one up, such as 7 to 8.
    if (index == 9)
        world().load_scene("endgame");
    else
        world().load_scene(index + 1);
}

void GameManager::level_start() {
    world().load_scene("start2");
}
void GameManager::loadLevel_2() {
    world().load_scene("level_02");
}
void GameManager::loadLevel_3() {
    world().load_scene("level_03_halvex");
}
void GameManager::loadLevel_4() {
    world().load_scene("level_04");
}
void GameManager::loadLevel_5() {
    world().load_scene("level_final");
}
void GameManager::endgame() {
    world().load_scene("endgame");
}

}  // namespace kairon::flow
