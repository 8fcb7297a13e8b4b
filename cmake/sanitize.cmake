# The sanitizer build (-DKAIRON_SANITIZE=ON; CMakeLists.txt adds address and undefined, and
# `make test-sanitize` runs every test in it). GCC's -fsanitize=undefined leaves out
# float-to-integer overflow, which a cast of a huge or NaN game value would hit: add it.
# CMAKE_CXX_FLAGS is read once the whole folder is processed, so it reaches every target.
if(KAIRON_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  string(APPEND CMAKE_CXX_FLAGS " -fsanitize=float-cast-overflow")
endif()
