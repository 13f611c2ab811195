# Fails unless every library that FILE imports matches ALLOWED, and the dump
# shows each rule that is given: MACHINE (a 32-bit x86 program), CONSOLE (a
# console program), CLOCK64 (the clock read in 64 bits), and not CLOCK32 (the
# 32-bit clock). Each broken rule fails with a message of its own.
#
# DUMP (with DUMP_ARGS) lists what FILE imports; DUMP_FILE names such a
# listing saved beforehand instead, for the check's own tests. LINE picks out
# one imported library, its name in group 1.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)

if(DEFINED DUMP_FILE)
  file(READ ${DUMP_FILE} dump)
else()
  execute_process(COMMAND ${DUMP} ${DUMP_ARGS} ${FILE}
    OUTPUT_VARIABLE dump RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("${DUMP} failed on ${FILE}")
  endif()
endif()

foreach(rule IN ITEMS "MACHINE;is not a 32-bit x86 program" "CONSOLE;is not a console program"
                      "CLOCK64;does not read the clock through _time64")
  list(GET rule 0 name)
  list(GET rule 1 broken)
  if(DEFINED ${name} AND NOT dump MATCHES "${${name}}")
    fail("${FILE} ${broken}: nothing in its dump matches '${${name}}'")
  endif()
endforeach()
if(DEFINED CLOCK32 AND dump MATCHES "${CLOCK32}")
  string(STRIP "${CMAKE_MATCH_0}" match)
  fail("${FILE} reads the clock through the 32-bit '${match}'")
endif()

string(REGEX MATCHALL "${LINE}" lines "${dump}")
if(NOT lines)
  fail("no imported library found in ${FILE}")
endif()
foreach(line IN LISTS lines)
  string(REGEX MATCH "${LINE}" unused "${line}")
  set(library "${CMAKE_MATCH_1}")
  message(STATUS "imports ${library}")
  if(NOT library MATCHES "${ALLOWED}")
    fail("${FILE} imports ${library}, which is not allowed")
  endif()
endforeach()
