# The libraries of the phone's build, made from their source releases by the NDK's CMake (there
# is no system to find them in). KAIRON_THIRD_PARTY (by default third_party/ at the top of the
# repository) is a folder holding them unpacked under the names their archives unpack to
# (docs/android.md lists the versions):
#   SDL2-2.26.5  SDL2_image-2.6.3  SDL2_ttf-2.20.1  box2d-2.4.1  json (nlohmann, 3.11.2)
#   libxmp-4.5.0
# Each gives the target the rest of the build links to. Not tried here: no NDK on this machine.
set(KAIRON_THIRD_PARTY "${CMAKE_SOURCE_DIR}/third_party" CACHE PATH "Unpacked source releases of SDL2, SDL2_image, SDL2_ttf, box2d, nlohmann_json and libxmp")
if(NOT IS_DIRECTORY "${KAIRON_THIRD_PARTY}")
  message(FATAL_ERROR "The Android build needs -DKAIRON_THIRD_PARTY=FOLDER with the libraries' source releases (docs/android.md)")
endif()

function(kairon_release var pattern)
  file(GLOB found LIST_DIRECTORIES true "${KAIRON_THIRD_PARTY}/${pattern}")
  list(SORT found)
  list(LENGTH found n)
  if(n EQUAL 0)
    message(FATAL_ERROR "No ${pattern} in ${KAIRON_THIRD_PARTY} (docs/android.md)")
  endif()
  list(GET found -1 dir)
  set(${var} "${dir}" PARENT_SCOPE)
endfunction()

kairon_release(KAIRON_SDL2_SOURCE "SDL2-2.*")
kairon_release(KAIRON_SDL2_IMAGE_SOURCE "SDL2_image-2.*")
kairon_release(KAIRON_SDL2_TTF_SOURCE "SDL2_ttf-2.*")
kairon_release(KAIRON_BOX2D_SOURCE "box2d-2.4.*")
kairon_release(KAIRON_JSON_SOURCE "json*")
kairon_release(KAIRON_XMP_SOURCE "libxmp-4.*")

# Shared or static as the activity loads them (KaironActivity.getLibraries(): c++_shared, SDL2,
# SDL2_image, SDL2_ttf, main): SDL and its two libraries are shared, each loaded by name before
# libmain.so; Box2D and libxmp are static inside libmain.so. SDL_image's and SDL_ttf's CMake
# read BUILD_SHARED_LIBS (and leave it in the cache), so it is set before each library.
set(BUILD_SHARED_LIBS ON CACHE BOOL "" FORCE)

# SDL builds libSDL2.so, which SDL's Java side loads by name before libmain.so.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
# No HIDAPI: SDL 2.26's Java side registers its USB receiver without RECEIVER_EXPORTED or
# RECEIVER_NOT_EXPORTED, which throws on Android 14 for an app targeting API 34, and SDL starts
# it whenever game controllers are opened. Without HIDAPI the native side never asks the Java
# side to start it (SDL_android.c answers its Java calls with stubs), and game controllers
# still come through Android's own input devices (SDL's Android joystick driver).
set(SDL_HIDAPI OFF CACHE BOOL "" FORCE)
add_subdirectory("${KAIRON_SDL2_SOURCE}" third_party/SDL2 EXCLUDE_FROM_ALL)

# Sprite sheets are PNG: stb_image inside SDL_image reads them, no libpng needed.
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "" FORCE)
foreach(format AVIF JPG JXL TIF WEBP)
  set(SDL2IMAGE_${format} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory("${KAIRON_SDL2_IMAGE_SOURCE}" third_party/SDL2_image EXCLUDE_FROM_ALL)

# SDL_ttf with the FreeType its release carries (external/freetype), no HarfBuzz.
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
add_subdirectory("${KAIRON_SDL2_TTF_SOURCE}" third_party/SDL2_ttf EXCLUDE_FROM_ALL)

set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)  # Box2D (and what follows) inside libmain.so
set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_DOCS OFF CACHE BOOL "" FORCE)
add_subdirectory("${KAIRON_BOX2D_SOURCE}" third_party/box2d EXCLUDE_FROM_ALL)
if(NOT TARGET box2d::box2d)
  add_library(box2d::box2d ALIAS box2d)
endif()

set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
add_subdirectory("${KAIRON_JSON_SOURCE}" third_party/json EXCLUDE_FROM_ALL)

# The sound files' decoder, stb_vorbis, is one header: the build machine's (libstb-dev), in a
# folder of its own so none of the machine's other headers reach the phone's build.
set(KAIRON_STB_INCLUDE "${CMAKE_BINARY_DIR}/stb-include")
file(MAKE_DIRECTORY "${KAIRON_STB_INCLUDE}")
if(NOT EXISTS "${KAIRON_STB_INCLUDE}/stb")
  file(CREATE_LINK /usr/include/stb "${KAIRON_STB_INCLUDE}/stb" SYMBOLIC)
endif()

# The music's player, static inside libmain.so.
set(BUILD_SHARED OFF CACHE BOOL "" FORCE)
set(BUILD_STATIC ON CACHE BOOL "" FORCE)
add_subdirectory("${KAIRON_XMP_SOURCE}" third_party/libxmp EXCLUDE_FROM_ALL)
set(KAIRON_XMP_TARGET xmp_static)
