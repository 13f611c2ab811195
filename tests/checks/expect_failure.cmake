# Passes only when COMMAND fails as a check fails: with the exit status
# STATUS exactly, and output (stdout and stderr together) that matches
# REGEX. It is how each check shows that it rejects an input it must
# reject, and for the reason it must give.
#
# cmake -P expect_failure.cmake -- STATUS REGEX PROGRAM [ARGUMENT...]
#
# (After --, cmake reads none of the arguments as its own.)
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)

arguments_after_separator(arguments)
list(POP_FRONT arguments status_asked reason)
if(NOT status_asked MATCHES "^[0-9]+$" OR reason STREQUAL "" OR NOT arguments)
  fail("usage: cmake -P expect_failure.cmake -- STATUS REGEX PROGRAM [ARGUMENT...]")
endif()

execute_process(COMMAND ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT status STREQUAL status_asked)
  fail("the command exited with '${status}'; it must fail with ${status_asked} and '${reason}'")
endif()
if(NOT out MATCHES "${reason}")
  fail("the command failed (${status}), but its output does not match '${reason}'")
endif()
message(STATUS "failed as it must (${status}): '${reason}'")
