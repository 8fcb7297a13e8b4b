/*
 * Refuses the balance command with an error line and status 1.
 */
#include "app/commands.h"

namespace kairon::app {

int run_balance(const balance_options&, std::ostream&, std::ostream& err) {
    err << "kairon: balance needs the autoplay bot, which this build lacks\n";
    return 1;
}

}  // namespace kairon::app
