// The phone's entry. SDL's Android activity loads libmain.so and calls SDL_main on its own
// thread; the assets are the package's own, read by name through SDL.
#include <SDL.h>

#include <string>

#include "frontend/platform/sdl_log.h"
#include "window/phone.h"

extern "C" int SDL_main(int argc, char* argv[]) {
    std::string base;
#ifndef __ANDROID__
    // The phone's library on a desktop: the assets folder the launcher names, else the one
    // beside the program.
    if (argc > 1) {
        base = std::string(argv[1]) + "/";
    } else if (char* dir = SDL_GetBasePath()) {
        base = std::string(dir) + "assets/";
        SDL_free(dir);
    }
#else
    (void)argc;
    (void)argv;
#endif
    kairon::frontend::sdl_log_stream log;
    return kairon::app::run_phone(base, log);
}
