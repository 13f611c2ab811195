# Fails unless the consumer's program (uses_the_list.cpp, the README's
# example) compiles as C++11, and as nothing newer, with strict warnings,
# warnings being errors, links and runs, printing what its comment after
# ShowP says (the README shows the example, comments and all), with
# the compiler CXX and nothing else but what `pkg-config --cflags --libs
# 'point_list >= VERSION'` prints for the install in PREFIX.
#
# cmake -DPKG_CONFIG=pkg-config -DVERSION=MAJOR.MINOR -DPREFIX=... -DCXX=c++ -DWORK=... -P pkg_config_consumer.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)
set(ENV{PKG_CONFIG_PATH} ${PREFIX}/share/pkgconfig)
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs "point_list >= ${VERSION}" RESULT_VARIABLE status
  OUTPUT_VARIABLE flags ERROR_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  fail("pkg-config finds no point_list ${VERSION} or newer in ${PREFIX}: ${out}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
file(MAKE_DIRECTORY ${WORK})
# 201103L: C++11's __cplusplus, which a -std in the flags would change.
execute_process(COMMAND ${CXX} -std=c++11 -Wall -Wextra -Wpedantic -Werror
  -DSTANDARD_ASKED=201103L ${CMAKE_CURRENT_LIST_DIR}/../standards/standard_asked.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uses_the_list.cpp ${flags} -o ${WORK}/consumer
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  fail("the consumer does not build with '${flags}':\n${out}")
endif()
# "ShowP(*point);  // (1,2), then (5,6)": those lines, in that order.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/uses_the_list.cpp said REGEX "ShowP\\(.*// ")
if(NOT said MATCHES "// (.+)$")
  fail("uses_the_list.cpp says nothing after ShowP of what it prints")
endif()
string(REPLACE ", then " "\n" expected "${CMAKE_MATCH_1}\n")
# A walk that never ends is stopped, and little is kept of what it wrote.
execute_process(COMMAND ${WORK}/consumer RESULT_VARIABLE status OUTPUT_VARIABLE out TIMEOUT 10)
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  string(SUBSTRING "${out}" 0 4096 out)
  fail("the consumer built with '${flags}' exits with '${status}', having printed '${out}', not '${expected}'")
endif()
message(STATUS "the consumer builds and runs with '${flags}' alone")
