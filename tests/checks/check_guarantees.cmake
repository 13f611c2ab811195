# Holds the table of guarantees in docs/checks.md to what the preset PRESET
# really ran: CTest runs this after every test of the build (CTestCustom.cmake),
# on the log of that run. Fails, under CI=true, unless
#   - every test that a row names for PRESET (a name, or a glob with *) ran
#     there: at least one test matches it, and each that does passed, or was
#     skipped where the row says "(skipped)";
#   - every gate that a row names is a gate of .ci/run;
#   - no test passed whose output says it was skipped ("SKIPPED: ", or
#     GoogleTest's "[  SKIPPED ]"): a check that cannot run never counts as
#     run.
# A table that does not parse fails everywhere: every row names at least one
# test or gate, and only presets that CMakePresets.json tests, or groups of
# the table's own. Outside CI, a test that did not run (as after ctest -R) is
# a warning, so that a developer can run part of the suite.
#
# Rows of the table, in its section "The guarantees", and of the groups, in
# "The preset groups":
#   | guarantee | `Test.*`, `another_test` (skipped), `gate lint` | `default`, `linux` |
#   | `linux` | `default`, `clang` |
#
# cmake -DTABLE=docs/checks.md -DPRESETS=CMakePresets.json -DCI_RUN=.ci/run
#       -DPRESET=NAME -DLOG=BUILD/Testing/Temporary -P check_guarantees.cmake
# cmake -DHOOK=BUILD/CTestCustom.cmake -DPRESET=NAME -P check_guarantees.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)

set(problems "")
macro(problem text)
  string(APPEND problems "  ${text}\n")
endmacro()

# The rows of the markdown table in the section `heading` of the table's
# file, header and rule left out, each as its cells joined with ";".
function(table_rows heading out)
  file(STRINGS ${TABLE} lines ENCODING UTF-8)
  set(rows "")
  set(inside FALSE)
  set(seen 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ")
      set(inside FALSE)
      if(line STREQUAL "## ${heading}")
        set(inside TRUE)
      endif()
    elseif(inside AND line MATCHES "^\\|(.*)\\|$")
      math(EXPR seen "${seen} + 1")
      if(seen GREATER 2)
        string(REPLACE ";" "," cells "${CMAKE_MATCH_1}")  # a list's, not a cell's
        string(REPLACE "|" ";" cells "${cells}")
        list(TRANSFORM cells STRIP)
        string(REPLACE ";" "\\;" cells "${cells}")  # one element of `rows`
        list(APPEND rows "${cells}")
      endif()
    endif()
  endforeach()
  if(NOT rows)
    fail("${TABLE} has no table under '## ${heading}'")
  endif()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# The backticked items of a cell, each followed by " (skipped)" or not.
function(items cell out)
  string(REGEX MATCHALL "`[^`]+`( \\(skipped\\))?" found "${cell}")
  list(TRANSFORM found REPLACE "`" "")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# HOOK names the CTestCustom.cmake of a build instead: it must run this
# check after every run of the suite, for the preset PRESET.
if(DEFINED HOOK)
  include(${HOOK})
  if(NOT CTEST_CUSTOM_POST_TEST MATCHES "check_guarantees\\.cmake" OR
     NOT CTEST_CUSTOM_POST_TEST MATCHES "\"-DPRESET=${PRESET}\"")
    fail("${HOOK} does not check the table after the suite of ${PRESET}: '${CTEST_CUSTOM_POST_TEST}'")
  endif()
  message(STATUS "${HOOK} checks the table after the suite of ${PRESET}")
  return()
endif()
if(PRESET STREQUAL "" AND "$ENV{CI}" STREQUAL "true")
  problem("this build names no preset (POINT_LIST_PRESET), so no row of the table applies to it")
endif()

# The presets that a test can run in: CMakePresets.json's test presets.
file(READ ${PRESETS} presets_json)
string(JSON count LENGTH "${presets_json}" testPresets)
math(EXPR last "${count} - 1")
set(test_presets "")
foreach(i RANGE ${last})
  string(JSON hidden ERROR_VARIABLE no_hidden GET "${presets_json}" testPresets ${i} hidden)
  if(NOT hidden)
    string(JSON name GET "${presets_json}" testPresets ${i} name)
    list(APPEND test_presets ${name})
  endif()
endforeach()

table_rows("The preset groups" group_rows)
foreach(row IN LISTS group_rows)
  list(GET row 0 group)
  list(GET row 1 members)
  items("${group}" group)
  items("${members}" members)
  foreach(member IN LISTS members)
    if(NOT member IN_LIST test_presets)
      problem("the group ${group} names '${member}', which is no test preset (${test_presets})")
    endif()
  endforeach()
  set(group_${group} ${members})
endforeach()

# The gates of .ci/run: its all_gates list.
file(STRINGS ${CI_RUN} gates_line REGEX "^all_gates=\\(")
string(REGEX REPLACE "^all_gates=\\((.*)\\)$" "\\1" gates "${gates_line}")
separate_arguments(gates UNIX_COMMAND "${gates}")

# What this run of the suite ran: each test's name and how it ended, from the
# log that CTest is still writing (it has none after ctest -N, which runs
# nothing).
file(GLOB log ${LOG}/LastTest*.log.tmp)
if(NOT log)
  message(STATUS "no tests ran: the table of guarantees is not checked")
  return()
endif()
file(READ ${log} text)
# The tests' output is only searched: brackets and semicolons, which a CMake
# list would take for its own, become <, > and ",".
string(REPLACE "[" "<" text "${text}")
string(REPLACE "]" ">" text "${text}")
string(REPLACE ";" "," text "${text}")
string(REGEX REPLACE "\n[0-9]+/[0-9]+ Testing: " "\n;" text "\n${text}")
set(blocks "${text}")
list(POP_FRONT blocks)
set(ran "")
foreach(block IN LISTS blocks)
  string(REGEX MATCH "^[^\n]+" name "${block}")
  if(block MATCHES "\nSkip (regular expression found in output|return code found)")
    set(outcome skipped)
  elseif(block MATCHES "\nTest Passed\\.")
    set(outcome passed)
    if(block MATCHES "\nSKIPPED: |<  SKIPPED >")
      problem("${name} passed, but its output says that it was skipped")
    endif()
  else()
    set(outcome failed)
  endif()
  list(APPEND ran ${name})
  set(outcome_${name} ${outcome})
endforeach()

set(missing "")
table_rows("The guarantees" guarantee_rows)
foreach(row IN LISTS guarantee_rows)
  list(GET row 0 guarantee)
  list(GET row 1 held_by)
  list(GET row 2 runs_in)
  items("${held_by}" holders)
  items("${runs_in}" places)
  if(NOT holders)
    problem("'${guarantee}' names no test and no gate")
  endif()
  set(here FALSE)
  foreach(place IN LISTS places)
    if(DEFINED group_${place})
      set(presets ${group_${place}})
    elseif(place IN_LIST test_presets)
      set(presets ${place})
    else()
      problem("'${guarantee}' runs in '${place}', which is no test preset and no group")
      set(presets "")
    endif()
    if(PRESET IN_LIST presets)
      set(here TRUE)
    endif()
  endforeach()
  foreach(holder IN LISTS holders)
    if(holder MATCHES "^gate (.+)$")
      if(NOT CMAKE_MATCH_1 IN_LIST gates)
        problem("'${guarantee}' is held by the gate ${CMAKE_MATCH_1}, which .ci/run does not have")
      endif()
      continue()
    endif()
    if(NOT here)
      continue()
    endif()
    set(want passed)
    if(holder MATCHES "^(.+) \\(skipped\\)$")
      set(holder ${CMAKE_MATCH_1})
      set(want skipped)
    endif()
    string(REGEX REPLACE "([][.+?^$()|\\\\])" "\\\\\\1" pattern "${holder}")
    string(REPLACE "*" ".*" pattern "^${pattern}$")
    set(matched FALSE)
    foreach(name IN LISTS ran)
      if(name MATCHES "${pattern}")
        set(matched TRUE)
        if(NOT outcome_${name} STREQUAL want AND NOT outcome_${name} STREQUAL "failed")
          problem("${name}, which holds '${guarantee}', was ${outcome_${name}} in ${PRESET}, not ${want}")
        endif()
      endif()
    endforeach()
    if(NOT matched)
      list(APPEND missing "${holder} ('${guarantee}')")
    endif()
  endforeach()
endforeach()

if(missing)
  list(JOIN missing "\n  " missing)
  set(missing "no test of this run matches:\n  ${missing}")
  if("$ENV{CI}" STREQUAL "true")
    problem("${missing}")
  else()
    message(WARNING "the table of guarantees names tests for the preset ${PRESET} that did not "
                    "run (outside CI, only a warning): ${missing}")
  endif()
endif()
if(problems)
  fail("the table of guarantees (${TABLE}) does not hold in the preset ${PRESET}:\n${problems}")
endif()
message(STATUS "every guarantee the table names for the preset ${PRESET} ran there")
