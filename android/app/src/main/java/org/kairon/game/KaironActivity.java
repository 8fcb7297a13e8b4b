package org.kairon.game;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, with the libraries it loads named. SDLActivity loads them in
 * this order and then calls SDL_main in libmain.so (the top CMakeLists.txt, KAIRON_MOBILE=ON).
 */
public class KaironActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "SDL2_image", "SDL2_ttf", "main"};
    }
}
