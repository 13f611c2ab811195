# Passes only when COMMAND fails as a check fails: with the exit status
# STATUS exactly, and output (stdout and stderr together) that matches
# REASON. It is how each check shows that it rejects an input it must
# reject, and for the reason it must give.
#
# cmake "-DCOMMAND=PROGRAM;ARGUMENT..." -DREASON=REGEX -DSTATUS=N
#       -P expect_failure.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)

execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT status STREQUAL STATUS)
  fail("the command exited with '${status}'; it must fail with ${STATUS} and '${REASON}'")
endif()
if(NOT out MATCHES "${REASON}")
  fail("the command failed (${status}), but its output does not match '${REASON}'")
endif()
message(STATUS "failed as it must (${status}): '${REASON}'")
