# The check NAME, which cannot run in this build, for REASON: outside CI it
# is skipped with the reason (its test matches "^SKIPPED: "), which it adds
# to the file SKIPPED for ctest to show after the run; under CI=true, where
# every check must run, it fails with it.
#
# cmake -DNAME=... -DREASON=TEXT [-DSKIPPED=FILE] -P cannot_run.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)

if("$ENV{CI}" STREQUAL "true")
  fail("cannot run under CI=true: ${REASON}")
endif()
message(NOTICE "SKIPPED: ${REASON}")
if(DEFINED SKIPPED)
  file(APPEND ${SKIPPED} "Skipped: ${NAME}: ${REASON}\n")
endif()
