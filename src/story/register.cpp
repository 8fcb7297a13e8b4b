#include "game/registry.h"
#include "story/controller.h"
#include "story/doctor.h"
#include "story/halvex.h"
#include "story/magia.h"
#include "story/magia_enemy.h"
#include "story/magia_nesmir.h"
#include "story/magia_quenth.h"
#include "story/magia_quenth_script.h"
#include "story/mordak.h"
#include "story/mordakmagia.h"
#include "story/nesmir.h"
#include "story/ostrel.h"
#include "story/ostren.h"
#include "story/ostrix.h"
#include "story/quenth.h"
#include "story/solmer_blue.h"
#include "story/wendak.h"
#include "story/zorbo.h"

namespace kairon::game {

// The behaviour types of src/story.
void register_story(catalogue& types) {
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

}  // namespace kairon::game
