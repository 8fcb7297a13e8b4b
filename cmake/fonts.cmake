# The shipped fonts are subsets (tools/fonts/subset.py): a character the game's texts write
# that the faces lack fails here, before it shows as a box on a screen.
if(KAIRON_TESTS)
  add_test(NAME fonts COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/fonts/subset.py --check)
endif()
