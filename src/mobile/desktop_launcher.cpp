// kairon_phone ASSETS [SECONDS]: the phone's library run on a desktop, as the Android activity
// would run it. With SECONDS, the app is told it is terminating and then to quit after that
// long, so a check can run it to the end.
#include <SDL.h>

#include <cstdlib>
#include <string>

namespace {

Uint32 end_the_app(Uint32, void*) {
    SDL_Event e{};
    e.type = SDL_APP_TERMINATING;
    SDL_PushEvent(&e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        SDL_Log("usage: kairon_phone ASSETS [SECONDS]");
        return 2;
    }
    if (argc == 3) {
        const double seconds = std::atof(argv[2]);
        if (!(seconds > 0 && seconds < 3600)) {
            SDL_Log("kairon_phone: SECONDS is within 0..3600");
            return 2;
        }
        SDL_AddTimer(static_cast<Uint32>(seconds * 1000), end_the_app, nullptr);
    }
    char* args[] = {argv[0], argv[1], nullptr};
    return SDL_main(2, args);
}
