# The desktop front-end's extras: SDL_ttf text and its benchmark.
if(TARGET kairon_frontend)
  # The music's tracker modules are played by libxmp (on Android, built from its source
  # release by cmake/android/deps.cmake).
  if(NOT KAIRON_XMP_TARGET)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(XMP REQUIRED IMPORTED_TARGET libxmp)
    set(KAIRON_XMP_TARGET PkgConfig::XMP)
  endif()
  target_link_libraries(kairon_frontend_audio PRIVATE ${KAIRON_XMP_TARGET})
  if(KAIRON_TESTS)
    target_link_libraries(kairon_tests PRIVATE ${KAIRON_XMP_TARGET})
  endif()

  # Sound files are Ogg Vorbis, decoded by stb_vorbis: one public-domain header (Debian's
  # libstb-dev, <stb/stb_vorbis.h>) compiled into the front-end, so every build decodes alike
  # with no library to ship. The desktop finds it among the system's headers and the browser in
  # its prefix; the phone's build names a folder holding it (KAIRON_STB_INCLUDE).
  if(KAIRON_STB_INCLUDE)
    target_include_directories(kairon_frontend_audio SYSTEM PRIVATE "${KAIRON_STB_INCLUDE}")
  endif()

  if(TARGET SDL2_ttf::SDL2_ttf)
    target_compile_definitions(kairon_frontend_render PRIVATE KAIRON_HAS_TTF=1)
  endif()

  file(GLOB FRONTEND_BENCH_SOURCES CONFIGURE_DEPENDS bench/frontend/*.cpp)
  if(FRONTEND_BENCH_SOURCES AND KAIRON_BENCHMARKS)
    add_executable(kairon_frontend_bench ${FRONTEND_BENCH_SOURCES})
    target_link_libraries(kairon_frontend_bench PRIVATE kairon_window benchmark::benchmark benchmark::benchmark_main kairon_warnings)
    target_compile_definitions(kairon_frontend_bench PRIVATE KAIRON_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  endif()
endif()
