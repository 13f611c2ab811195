# What runs in place of a test that cannot run in this build, for REASON.
# Outside CI it prints "SKIPPED: " and the reason, which the test's
# SKIP_REGULAR_EXPRESSION makes a skip, and adds the reason to the file
# SKIPPED for ctest to show after the run; it then fails, so that a test
# not told to skip on it fails. Under CI=true, where every test must run,
# it fails with the reason alone.
#
# cmake -DREASON=TEXT [-DSKIPPED=FILE] -P cannot_run.cmake -- [ARGUMENT...]
#
# (After --, cmake reads none of the arguments as its own: they are the
# command that cannot run.)
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)

if("$ENV{CI}" STREQUAL "true")
  fail("cannot run under CI=true: ${REASON}")
endif()
message(NOTICE "SKIPPED: ${REASON}")
if(DEFINED SKIPPED)
  # Each reason once, however many tests skip on it at once.
  file(LOCK ${SKIPPED}.lock)
  set(listed "")
  if(EXISTS ${SKIPPED})
    file(READ ${SKIPPED} listed)
  endif()
  string(FIND "${listed}" "Skipped: ${REASON}\n" at)
  if(at EQUAL -1)
    file(APPEND ${SKIPPED} "Skipped: ${REASON}\n")
  endif()
  file(LOCK ${SKIPPED}.lock RELEASE)
endif()
fail("this test cannot run here")
