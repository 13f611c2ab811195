# Fails unless the docs name the release version VERSION (project(VERSION)'s)
# wherever they name one, and name it where they must:
#   - CHANGELOG.md's top entry, its first "## " heading, is VERSION;
#   - each version of the list that the README's code asks for is VERSION:
#     `find_package(point_list V`, `'point_list >= V'` and `GIT_TAG vV`, each
#     found at least once.
# A raise of project(VERSION) fails here, naming each file to bring along.
#
# cmake -DVERSION=1.0 -DSOURCE_DIR=... -P check_version_named.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)

set(wrong "")
file(READ ${SOURCE_DIR}/CHANGELOG.md changelog)
if(NOT changelog MATCHES "\n## ([^\n]*)\n")
  fail("CHANGELOG.md has no entry")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  string(APPEND wrong "\n  CHANGELOG.md: its top entry is '${CMAKE_MATCH_1}', not ${VERSION}: add one for ${VERSION}")
endif()

file(READ ${SOURCE_DIR}/README.md readme)
foreach(form IN ITEMS "find_package\\(point_list ([0-9.]+)" "'point_list >= ([0-9.]+)'" "GIT_TAG v([0-9.]+)")
  string(REGEX MATCHALL "${form}" found "${readme}")
  if(NOT found)
    string(APPEND wrong "\n  README.md: no ${form}")
  endif()
  foreach(claim IN LISTS found)
    string(REGEX MATCH "${form}" claim "${claim}")
    if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
      string(APPEND wrong "\n  README.md: ${claim} names ${CMAKE_MATCH_1}, not ${VERSION}")
    endif()
  endforeach()
endforeach()
if(wrong)
  fail("the docs do not name project(VERSION)'s ${VERSION}:${wrong}")
endif()
message(STATUS "CHANGELOG.md and README.md name ${VERSION}")
