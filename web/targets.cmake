# The two wasm programs of the browser build.
#  - build-web/node/kairon.js: the whole command line under node, reading the real files
#    (the simulator's traces are checked against the native build's). It has no window, so
#    no SDL: a smaller program that node starts sooner.
#  - build-web/page/kairon.js, .wasm, .data: the page's program (web/main.cpp), with the
#    assets folder (the font and music in it) packed into kairon.data at /assets.
set_target_properties(kairon kairon_window_program PROPERTIES EXCLUDE_FROM_ALL TRUE)
add_executable(kairon_node src/app/main.cpp src/app/assets_path.cpp)
target_link_libraries(kairon_node PRIVATE kairon_app CLI11::CLI11 kairon_warnings)
set_target_properties(kairon_node PROPERTIES OUTPUT_NAME kairon RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/node")
target_link_options(kairon_node PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)

add_executable(kairon_web web/main.cpp)
target_link_libraries(kairon_web PRIVATE kairon_window kairon_warnings)
set_target_properties(kairon_web PROPERTIES OUTPUT_NAME kairon RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/page")
target_link_options(kairon_web PRIVATE
  -sENVIRONMENT=web
  -sMINIFY_HTML=0
  # SDL's audio calls these from its JavaScript (from a file: CMake mangles the '$').
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.txt"
  "-sEXPORTED_FUNCTIONS=['_main','_kairon_web_status']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','addRunDependency','removeRunDependency']"
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # SHELL: keeps the option and its path together.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
# The packed data changes with any asset.
file(GLOB_RECURSE KAIRON_ASSET_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET kairon_web APPEND PROPERTY LINK_DEPENDS ${KAIRON_ASSET_FILES})

# What cmake/frontend.cmake gives the desktop front-end: text, and libxmp for the music.
target_compile_definitions(kairon_frontend_render PRIVATE KAIRON_HAS_TTF=1)
target_include_directories(kairon_frontend_audio SYSTEM PRIVATE "${KAIRON_WEB_PREFIX}/include")
target_link_libraries(kairon_frontend_audio PRIVATE "${KAIRON_WEB_PREFIX}/lib/libxmp.a")
