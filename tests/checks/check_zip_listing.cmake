# Fails unless the Markdown file DOC lists the zip ZIP and its checksum as
# they are. The block between the lines "<!-- the download: begin -->" and
# "<!-- the download: end -->" must be, whole, a fenced text block of:
#   - the zip's name, then each entry as `cmake -E tar tvf` lists it in UTC
#     (mode, date, path), its link count, owner, group and size left out,
#     as sizes move with every change of the code;
#   - the checksum's name, then its one line, the hash shown as <SHA-256>.
# The checksum's own form is check_zip.cmake's to hold.
#
# cmake -DDOC=docs/windows.md -DZIP=.../NAME.zip -P check_zip_listing.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)

execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${CMAKE_COMMAND} -E tar tvf ${ZIP}
  RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE error)
if(NOT status EQUAL 0 OR listing STREQUAL "")
  fail("cannot list ${ZIP}: ${error}")
endif()
get_filename_component(name ${ZIP} NAME)
set(expected "```text\n${name}\n")
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" entries "${listing}")
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "^([-dlrwx]+) +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +([0-9]+ [A-Z][a-z][a-z] +[0-9]+) (.+)$")
    fail("cannot read the entry '${entry}' of ${ZIP}")
  endif()
  set(mode ${CMAKE_MATCH_1})
  set(path ${CMAKE_MATCH_3})
  string(REGEX REPLACE " +" " " date "${CMAKE_MATCH_2}")
  string(APPEND expected "  ${mode}  ${date}  ${path}\n")
endforeach()
string(APPEND expected "${name}.sha256\n  <SHA-256>  ${name}\n```\n")

file(READ ${DOC} doc)
if(NOT doc MATCHES "\n<!-- the download: begin -->\n(.*)<!-- the download: end -->\n")
  fail("${DOC} has no block between <!-- the download: begin --> and <!-- the download: end -->")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL expected)
  fail("${DOC} lists the download as\n${CMAKE_MATCH_1}\nbut it is\n${expected}")
endif()
message(STATUS "${DOC} lists ${name} and its checksum as they are")
