# The browser build's libraries: SDL2, SDL2_ttf, SDL2_image, Box2D and libxmp as
# scripts/build-web-deps built them for wasm into KAIRON_WEB_PREFIX, and the header-only ones
# it linked into that prefix's include folder. Emscripten's libc++ lacks two C++20 headers the
# engine uses; web/compat has them.
set(KAIRON_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build-web-deps/prefix" CACHE PATH "Where scripts/build-web-deps installed the wasm libraries")
list(PREPEND CMAKE_FIND_ROOT_PATH "${KAIRON_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${KAIRON_WEB_PREFIX}")

# Only ours: Emscripten's sysroot has an SDL2 package of its own that stands for its SDL port,
# which would be downloaded.
set(KAIRON_WEB_FIND PATHS "${KAIRON_WEB_PREFIX}/lib/cmake" NO_DEFAULT_PATH)
find_package(box2d REQUIRED ${KAIRON_WEB_FIND})
find_package(SDL2 REQUIRED ${KAIRON_WEB_FIND})
find_package(SDL2_ttf REQUIRED ${KAIRON_WEB_FIND})
find_package(SDL2_image REQUIRED ${KAIRON_WEB_FIND})

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${KAIRON_WEB_PREFIX}/include")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${KAIRON_WEB_PREFIX}/include")

include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
# The engine throws and catches its missing-reference errors; Emscripten leaves catching off
# unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# The static packages name their targets "-static"; the build links the plain names.
foreach(lib SDL2_ttf SDL2_image)
  if(TARGET ${lib}::${lib}-static AND NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
