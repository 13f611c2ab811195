# Fails unless the presets of SOURCE_DIR/CMakePresets.json keep their
# promises:
#   - every configure preset that this host lists makes warnings errors
#     (CMAKE_COMPILE_WARNING_AS_ERROR ON), as CMake itself resolves its
#     settings with those it inherits (cmake --preset NAME -N), but for the
#     two that a user builds with a compiler this project has not seen,
#     which do not, as the docs say: `run`, the quick start's, and
#     `msvc-x86`, as no MSVC has built this project here;
#   - every test preset inherits `base`, which fails a run of no test
#     (execution.noTestsAction "error") and stops a test that never ends
#     (execution.timeout, a number of seconds above 0), and none sets
#     another timeout;
#   - every workflow preset has a test step: what it builds, it tests.
# Test and workflow presets are read as they are written, as CMake prints
# neither resolved.
#
# cmake -DSOURCE_DIR=... -P check_presets.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)

set(wrong "")
execute_process(COMMAND ${CMAKE_COMMAND} --list-presets=configure WORKING_DIRECTORY ${SOURCE_DIR}
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
string(REGEX MATCHALL "\n  \"[^\"]+\"" configures "${listing}")
list(TRANSFORM configures REPLACE "^\n  \"(.*)\"$" "\\1")
if(NOT status EQUAL 0 OR NOT configures)
  fail("cmake --list-presets=configure lists no preset in ${SOURCE_DIR}")
endif()
foreach(name IN LISTS configures)
  execute_process(COMMAND ${CMAKE_COMMAND} --preset ${name} -N WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE resolved ERROR_VARIABLE resolved RESULT_VARIABLE status)
  set(errors OFF)
  if(resolved MATCHES "\n  CMAKE_COMPILE_WARNING_AS_ERROR=\"ON\"\n")
    set(errors ON)
  endif()
  if(NOT status EQUAL 0 OR NOT resolved MATCHES "Preset CMake variables:")
    string(APPEND wrong "\n  cmake --preset ${name} -N fails:\n${resolved}")
  elseif(name STREQUAL "run" OR name STREQUAL "msvc-x86")
    if(errors)
      string(APPEND wrong "\n  the configure preset ${name} makes warnings errors, which the docs say it does not")
    endif()
  elseif(NOT errors)
    string(APPEND wrong "\n  the configure preset ${name} does not make warnings errors")
  endif()
endforeach()

file(READ ${SOURCE_DIR}/CMakePresets.json json)
string(JSON action ERROR_VARIABLE none GET "${json}" testPresets 0 execution noTestsAction)
string(JSON timeout ERROR_VARIABLE none GET "${json}" testPresets 0 execution timeout)
string(JSON base GET "${json}" testPresets 0 name)
if(NOT base STREQUAL "base" OR NOT action STREQUAL "error")
  string(APPEND wrong "\n  the first test preset is not base, failing a run of no test")
endif()
if(NOT timeout MATCHES "^[0-9]+$" OR timeout EQUAL 0)
  string(APPEND wrong "\n  the test preset base stops no test that never ends (timeout ${timeout})")
endif()
shown_presets("${json}" testPresets shown)
list(LENGTH shown tests)
foreach(i IN LISTS shown)
  string(JSON name GET "${json}" testPresets ${i} name)
  string(JSON inherits ERROR_VARIABLE none GET "${json}" testPresets ${i} inherits)
  if(NOT inherits MATCHES "\"base\"" AND NOT inherits STREQUAL "base")
    string(APPEND wrong "\n  the test preset ${name} does not inherit base")
  endif()
  string(JSON own ERROR_VARIABLE none GET "${json}" testPresets ${i} execution timeout)
  if(NOT none)
    string(APPEND wrong "\n  the test preset ${name} sets a timeout of its own (${own})")
  endif()
endforeach()
string(JSON count LENGTH "${json}" workflowPresets)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${json}" workflowPresets ${i} name)
  string(JSON steps LENGTH "${json}" workflowPresets ${i} steps)
  math(EXPR final "${steps} - 1")
  set(tested FALSE)
  foreach(step RANGE ${final})
    string(JSON type GET "${json}" workflowPresets ${i} steps ${step} type)
    if(type STREQUAL "test")
      set(tested TRUE)
    endif()
  endforeach()
  if(NOT tested)
    string(APPEND wrong "\n  the workflow preset ${name} runs no test step")
  endif()
endforeach()
if(wrong)
  fail("CMakePresets.json breaks its promises:${wrong}")
endif()
list(LENGTH configures configure_count)
message(STATUS "CMakePresets.json: ${configure_count} configure presets, ${tests} test presets and "
  "${count} workflow presets keep their promises")
