# Fails unless each figure that the README and CHANGELOG.md give a reader is
# the one in the one place where it is written, and each one that they must
# give is there. A figure is found by its name beside it, never by the
# sentence around it:
#   - `NAME` (`VALUE`) in prose, or | `NAME` | `VALUE` | in a table, for
#     kListCapacity (the list's header), cmake_minimum_required (the top
#     CMakeLists.txt) and each option() there, whose default is shown as
#     `OFF`, `ON` or the variable it takes, `PROJECT_IS_TOP_LEVEL`;
#   - the release version, project(VERSION)'s VERSION: CHANGELOG.md's top
#     entry (its first "## " heading). The README's code that asks for it is
#     made from it (DocsTest).
# It names each wrong or missing figure with its file.
#
# cmake -DVERSION=1.0 -DSOURCE_DIR=... -P check_doc_figures.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)

set(wrong "")
macro(wrong what)
  string(APPEND wrong "\n  ${what}")
endmacro()

# The truths, each from its one place.
file(READ ${SOURCE_DIR}/include/point_list/point_list.h header)
file(READ ${SOURCE_DIR}/CMakeLists.txt lists)
if(NOT header MATCHES "\nconstexpr std::int32_t kListCapacity = ([0-9]+);")
  fail("the list's header defines no kListCapacity")
endif()
set(truth_kListCapacity ${CMAKE_MATCH_1})
if(NOT lists MATCHES "^cmake_minimum_required\\(VERSION ([0-9.]+)\\)")
  fail("CMakeLists.txt starts with no cmake_minimum_required")
endif()
set(truth_cmake_minimum_required ${CMAKE_MATCH_1})
string(REGEX MATCHALL "\noption\\(POINT_LIST_[A-Z_]+ \"[^\"]*\" [^)]+\\)" options "${lists}")
set(option_names "")
foreach(option IN LISTS options)
  string(REGEX MATCH "option\\((POINT_LIST_[A-Z_]+) \"[^\"]*\" \\$?{?([A-Z_]+)}?\\)" option "${option}")
  list(APPEND option_names ${CMAKE_MATCH_1})
  set(truth_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()
if(NOT option_names)
  fail("CMakeLists.txt has no option()")
endif()

# figures(DOC NAME...): each NAME's figures in DOC, which must be found.
function(figures doc)
  file(READ ${SOURCE_DIR}/${doc} text)
  foreach(name IN LISTS ARGN)
    # A line may break between the name and its figure.
    string(REGEX MATCHALL "`${name}`([ \n]+\\(| +\\| +)`[^`]*`" found "${text}")
    if(NOT found)
      wrong("${doc}: no `${name}` (`...`) or | `${name}` | `...` |")
    endif()
    foreach(figure IN LISTS found)
      string(REGEX REPLACE ".*`([^`]*)`$" "\\1" value "${figure}")
      if(NOT value STREQUAL truth_${name})
        wrong("${doc}: `${name}` is `${value}` there, but `${truth_${name}}` in the code")
      endif()
    endforeach()
  endforeach()
  set(wrong "${wrong}" PARENT_SCOPE)
endfunction()
figures(README.md kListCapacity cmake_minimum_required ${option_names})
figures(CHANGELOG.md kListCapacity)

file(READ ${SOURCE_DIR}/CHANGELOG.md changelog)
if(NOT changelog MATCHES "\n## ([^\n]*)\n")
  wrong("CHANGELOG.md: no entry")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  wrong("CHANGELOG.md: its top entry is '${CMAKE_MATCH_1}', not ${VERSION}: add one for ${VERSION}")
endif()

if(wrong)
  fail("the docs' figures are not the code's:${wrong}")
endif()
message(STATUS "the README's and CHANGELOG.md's figures are the code's")
