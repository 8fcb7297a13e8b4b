# Mistakes that must not compile: tests/engine/compile_fail/typed_calls.cpp built once per
# case, each a test that passes when the compiler refuses it with the message given (case 0,
# the file without a mistake, must build). The builds run one at a time, after the rest.
if(NOT KAIRON_TESTS)
  return()
endif()
set(_typed_call_cases
  "0|"
  "1|a_delayed_call_names_a_method_its_class_does_not_list"
  "2|lists no callable methods of its own"
  "3|a_method_table_lists_a_name_twice"
  "4|method_id"
  "5|a class lists the methods it declares")
foreach(_case IN LISTS _typed_call_cases)
  string(REGEX REPLACE "\\|.*" "" _n "${_case}")
  string(REGEX REPLACE "^[0-9]+\\|" "" _expect "${_case}")
  set(_target kairon_compile_fail_typed_call_${_n})
  add_library(${_target} OBJECT EXCLUDE_FROM_ALL tests/engine/compile_fail/typed_calls.cpp)
  target_link_libraries(${_target} PRIVATE kairon_engine)
  target_compile_definitions(${_target} PRIVATE KAIRON_CASE=${_n})
  add_test(NAME compile_fail.typed_call_${_n}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${_target})
  set_tests_properties(compile_fail.typed_call_${_n} PROPERTIES RESOURCE_LOCK build_tree)
  if(_expect)
    set_tests_properties(compile_fail.typed_call_${_n} PROPERTIES
      PASS_REGULAR_EXPRESSION "${_expect}")
  endif()
endforeach()
