# Fails unless memcheck, run with the suite's options, fails a run of
# leak_probe that leaves a KIND block ("reachable" or "lost") with the
# suite's error status, and names that block in its report.
#
# cmake -DMEMCHECK=valgrind;OPTIONS... -DERROR_STATUS=N -DPROBE=leak_probe
#       -DKIND=reachable|lost -P check_memcheck_fails.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)

execute_process(COMMAND ${MEMCHECK} ${PROBE} ${KIND} RESULT_VARIABLE status ERROR_VARIABLE log)
if(KIND STREQUAL "reachable")
  set(report "still reachable: 24 bytes in 1 blocks")
else()
  set(report "definitely lost: 24 bytes in 1 blocks")
endif()
if(NOT status STREQUAL ERROR_STATUS)
  message(NOTICE "${log}")
  fail("memcheck let a run that leaves a ${KIND} block pass: status ${status}, not ${ERROR_STATUS}")
endif()
if(NOT log MATCHES "${report}")
  message(NOTICE "${log}")
  fail("memcheck failed the run, but its report does not say '${report}'")
endif()
message(STATUS "memcheck fails a run that leaves a ${KIND} block, with status ${status}")
