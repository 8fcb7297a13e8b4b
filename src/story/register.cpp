/*
 * Fills a catalogue with the story's behaviour types, pairing each class with a string name. The
 * includes supply the class definitions that `add` is instantiated with, so a new behaviour needs
 * both its header and a line here.
 */
#include "story/register.h"

#include "story/controller.h"
#include "story/enemy_shots.h"
#include "story/magia.h"
#include "story/ostrel.h"
#include "story/patrol_enemies.h"
#include "story/solmer_blue.h"
#include "story/teleport_enemies.h"

namespace kairon::story {

// The behaviour types of src/story.
void register_types(catalogue& types) {
    // Each string repeats its class name letter for letter, including the capital in "Magia".
    types.add<solmer_blue>("solmer_blue");
    types.add<ostrel>("ostrel");
    types.add<ostren>("ostren");
    types.add<ostrix>("ostrix");
    types.add<quenth>("quenth");
    types.add<zorbo>("zorbo");
    types.add<wendak>("wendak");
    types.add<doctor>("doctor");
    types.add<nesmir>("nesmir");
    types.add<halvex>("halvex");
    types.add<mordak>("mordak");
    types.add<Magia>("Magia");
    types.add<mordakmagia>("mordakmagia");
    types.add<magia_quenth>("magia_quenth");
    types.add<magia_quenth_script>("magia_quenth_script");
    types.add<magia_enemy>("magia_enemy");
    types.add<magia_nesmir>("magia_nesmir");
    types.add<controller>("controller");
}

}  // namespace kairon::story
