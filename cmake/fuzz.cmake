# Fuzzing. The checks the fuzz targets run (fuzz/checks.cpp) are built in every build, so the
# tests replay the seeds and regressions under fuzz/ through them. The libFuzzer targets
# themselves (fuzz/fuzz_*.cpp) need clang and a build folder of their own:
#   cmake -S . -B build-fuzz -DKAIRON_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
#   cmake --build build-fuzz --target kairon_fuzzers        (or simply: make fuzz)

if(NOT KAIRON_TESTS)
  return()
endif()

add_library(kairon_fuzz_checks STATIC fuzz/checks.cpp)
target_include_directories(kairon_fuzz_checks PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(kairon_fuzz_checks PUBLIC kairon_app PRIVATE kairon_warnings)

# What the window reads besides the game's scenes: settings, progress, sheets, music.
add_library(kairon_fuzz_frontend_checks STATIC fuzz/frontend_checks.cpp)
target_include_directories(kairon_fuzz_frontend_checks PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(kairon_fuzz_frontend_checks PUBLIC kairon_fuzz_checks kairon_frontend
                      PRIVATE kairon_warnings)

target_link_libraries(kairon_tests PRIVATE kairon_fuzz_checks kairon_fuzz_frontend_checks)
target_compile_definitions(kairon_tests PRIVATE KAIRON_FUZZ_DIR="${CMAKE_SOURCE_DIR}/fuzz")

if(KAIRON_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KAIRON_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Everything the targets reach is instrumented for coverage and checked by the sanitizers.
  set(KAIRON_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer -Wno-unknown-warning-option)
  foreach(lib kairon_engine kairon_examples kairon_flow kairon_super kairon_story kairon_effects
          kairon_ads kairon_game kairon_bot kairon_fuzz_checks kairon_fuzz_frontend_checks
          ${FRONTEND_ROOMS} kairon_frontend)
    target_compile_options(${lib} PRIVATE ${KAIRON_FUZZ_FLAGS})
  endforeach()

  add_custom_target(kairon_fuzzers)
  file(GLOB FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS fuzz/fuzz_*.cpp)
  foreach(src ${FUZZ_TARGET_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_compile_options(${name} PRIVATE ${KAIRON_FUZZ_FLAGS})
    target_link_libraries(${name} PRIVATE kairon_fuzz_checks kairon_fuzz_frontend_checks)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    add_dependencies(kairon_fuzzers ${name})
  endforeach()
endif()
