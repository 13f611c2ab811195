# Fails unless the install under PREFIX holds the files FILES (a list, paths
# relative to PREFIX) and nothing else.
#
# cmake -DPREFIX=... "-DFILES=bin/consumer;..." -P installed_files.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
if(NOT installed STREQUAL FILES)
  list(JOIN installed ", " installed)
  fail("the install holds '${installed}', not '${FILES}'")
endif()
