# Runs a consumer's program, PROGRAM in the folder DIR (by default the one
# it runs in, the consumer's build) or in its Release folder (as a multi-config generator lays it out), through EMULATOR if one
# is given, and fails unless it exits 0 within 10 seconds. It shows at most
# the first 4 KiB of what the program wrote: a walk that never ends is
# stopped, and leaves little behind.
#
# cmake [-DDIR=...] -DPROGRAM=consumer [-DEMULATOR=wine] -P run_bounded.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)

if(NOT DEFINED DIR)
  set(DIR ${CMAKE_CURRENT_BINARY_DIR})  # where the script runs
endif()

set(program "")
foreach(candidate IN ITEMS ${DIR}/${PROGRAM} ${DIR}/Release/${PROGRAM})
  if(EXISTS ${candidate} AND program STREQUAL "")
    set(program ${candidate})
  endif()
endforeach()
if(program STREQUAL "")
  fail("no ${PROGRAM} in ${DIR} or ${DIR}/Release")
endif()
execute_process(COMMAND ${EMULATOR} ${program} RESULT_VARIABLE status OUTPUT_VARIABLE out
  ERROR_VARIABLE out TIMEOUT 10)
string(SUBSTRING "${out}" 0 4096 shown)
if(NOT status EQUAL 0)
  fail("${program} exits with '${status}', having written:\n${shown}")
endif()
message(STATUS "${program} passes")
