# Fails unless memcheck, run with the suite's options, fails a run of PROBE
# in MODE with the suite's error status and says REPORT in its report: the
# status alone could be the program's own.
#
# cmake -DERROR_STATUS=N -DPROBE=leak_probe -DMODE=MODE -DREPORT=TEXT
#       -P check_memcheck_fails.cmake -- VALGRIND OPTION...
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)

arguments_after_separator(memcheck)

execute_process(COMMAND ${memcheck} ${PROBE} ${MODE} RESULT_VARIABLE status ERROR_VARIABLE log)
if(NOT status STREQUAL ERROR_STATUS)
  message(NOTICE "${log}")
  fail("memcheck gave 'leak_probe ${MODE}' the status ${status}, not ${ERROR_STATUS}")
endif()
if(NOT log MATCHES "${REPORT}")
  message(NOTICE "${log}")
  fail("memcheck failed 'leak_probe ${MODE}' with ${status}, but its report does not say '${REPORT}'")
endif()
message(STATUS "memcheck fails 'leak_probe ${MODE}' with status ${status}: '${REPORT}'")
