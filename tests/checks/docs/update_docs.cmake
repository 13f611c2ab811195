# Brings the docs' generated blocks and names up to date: runs DocsTest of
# the suite's binary TESTS, which writes each doc, made anew, into OUT, and
# copies each one back over the source tree's SOURCE_DIR. DocsTest fails
# while a doc is out of date, which is why this runs: its status is not
# this script's, but a doc it did not write is.
#
# cmake -DTESTS=.../point_list_tests -DOUT=... -DSOURCE_DIR=... -P update_docs.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)

set(docs README.md docs/behaviour.md docs/windows.md CHANGELOG.md)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/docs)
execute_process(COMMAND ${CMAKE_COMMAND} -E env POINT_LIST_DOCS_OUT=${OUT}
  ${TESTS} --gtest_filter=DocsTest.ShowWhatTheCodeDecidesInTheirGeneratedBlocksAndNames
  OUTPUT_QUIET ERROR_QUIET)
foreach(doc IN LISTS docs)
  if(NOT EXISTS ${OUT}/${doc})
    fail("DocsTest wrote no ${doc}")
  endif()
  file(SHA256 ${OUT}/${doc} anew)
  file(SHA256 ${SOURCE_DIR}/${doc} before)
  if(anew STREQUAL before)
    message(STATUS "${doc}: up to date; nothing rewritten")
  else()
    file(COPY_FILE ${OUT}/${doc} ${SOURCE_DIR}/${doc})
    message(STATUS "${doc}: rewritten")
  endif()
endforeach()
