# kairon_soak (bench/soak/): a long simulated run through every scene that watches memory and
# errors. Not a test: scripts/soak runs it.
if(NOT KAIRON_BENCHMARKS)
  return()
endif()
add_executable(kairon_soak bench/soak/soak.cpp tests/reliability/support.cpp)
target_include_directories(kairon_soak PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(kairon_soak PRIVATE kairon_app CLI11::CLI11 kairon_warnings)
