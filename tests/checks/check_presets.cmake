# Fails unless the presets of PRESETS (CMakePresets.json) keep their
# promises, each preset's settings taken with those it inherits:
#   - every test preset fails a run of no test (execution.noTestsAction
#     "error");
#   - every configure preset makes warnings errors
#     (CMAKE_COMPILE_WARNING_AS_ERROR ON), but for the two that a user builds
#     with a compiler this project has not seen: `run`, the quick start's,
#     and `msvc-x86`, as no MSVC has built this project here.
#
# cmake -DPRESETS=CMakePresets.json -P check_presets.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)

file(READ ${PRESETS} json)
set(wrong "")

# setting(<kind> <name> <out> <key>...): the value at <key>... of the preset
# <name> of <kind> (configurePresets, testPresets), or of the first preset
# it inherits that has one, or "" where none has.
function(setting kind name out)
  string(JSON count LENGTH "${json}" ${kind})
  math(EXPR last "${count} - 1")
  set(value "")
  foreach(i RANGE ${last})
    string(JSON preset GET "${json}" ${kind} ${i})
    string(JSON this GET "${preset}" name)
    if(NOT this STREQUAL name)
      continue()
    endif()
    string(JSON value ERROR_VARIABLE missing GET "${preset}" ${ARGN})
    if(missing)
      set(value "")
      string(JSON parents ERROR_VARIABLE none GET "${preset}" inherits)
      if(NOT none AND NOT parents MATCHES "^\\[")
        set(parents "[\"${parents}\"]")
      endif()
      if(NOT none)
        string(JSON parent_count LENGTH "${parents}")
        math(EXPR last_parent "${parent_count} - 1")
        foreach(p RANGE ${last_parent})
          string(JSON parent GET "${parents}" ${p})
          setting(${kind} ${parent} inherited ${ARGN})
          if(NOT inherited STREQUAL "" AND value STREQUAL "")
            set(value "${inherited}")
          endif()
        endforeach()
      endif()
    endif()
  endforeach()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# visible(<kind> <out>): the names of the presets of <kind> that are not hidden.
function(visible kind out)
  string(JSON count LENGTH "${json}" ${kind})
  math(EXPR last "${count} - 1")
  set(names "")
  foreach(i RANGE ${last})
    string(JSON preset GET "${json}" ${kind} ${i})
    string(JSON hidden ERROR_VARIABLE shown GET "${preset}" hidden)
    if(shown OR NOT hidden)
      string(JSON name GET "${preset}" name)
      list(APPEND names ${name})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

visible(testPresets tests)
visible(configurePresets configures)
if(NOT tests OR NOT configures)
  fail("${PRESETS} has no test or no configure preset")
endif()
foreach(name IN LISTS tests)
  setting(testPresets ${name} action execution noTestsAction)
  if(NOT action STREQUAL "error")
    string(APPEND wrong "\n  the test preset ${name} does not fail a run of no test ('${action}')")
  endif()
endforeach()
foreach(name IN LISTS configures)
  if(name STREQUAL "run" OR name STREQUAL "msvc-x86")
    continue()
  endif()
  setting(configurePresets ${name} errors cacheVariables CMAKE_COMPILE_WARNING_AS_ERROR)
  if(NOT errors STREQUAL "ON")
    string(APPEND wrong "\n  the configure preset ${name} does not make warnings errors")
  endif()
endforeach()
if(wrong)
  fail("${PRESETS} breaks its promises:${wrong}")
endif()
list(LENGTH tests test_count)
list(LENGTH configures configure_count)
message(STATUS "${PRESETS}: ${test_count} test presets and ${configure_count} configure presets keep their promises")
