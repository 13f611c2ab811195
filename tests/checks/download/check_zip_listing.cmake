# Fails unless the Markdown file DOC lists the zip ZIP as it is. Its
# generated block download (docs/templates/download.md.in) must be, whole, a fenced text block of the zip's name, then each
# entry as its central directory holds it: its Unix mode as ls shows it, its
# DOS date and time as Explorer shows them, with no time zone applied, and
# its path. Sizes are left out, as they move with every change of the code.
# Every entry's owner must be root's (uid and gid 0), whoever packed it.
#
# cmake -DDOC=docs/windows.md -DZIP=.../NAME.zip -P check_zip_listing.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../../packaging/zip_directory.cmake)

zip_directory(${ZIP} zip)
if(zip_COUNT LESS 1)
  fail("${ZIP} holds no entry")
endif()
get_filename_component(name ${ZIP} NAME)
set(expected "```text\n${name}\n")
foreach(i RANGE 1 ${zip_COUNT})
  string(APPEND expected "  ${zip_${i}_MODE}  ${zip_${i}_WHEN}  ${zip_${i}_NAME}\n")
  if(NOT zip_${i}_OWNERS)
    fail("${ZIP}: ${zip_${i}_NAME} has no Unix owner field to check")
  endif()
  foreach(offset IN LISTS zip_${i}_OWNERS)
    file(READ ${ZIP} owner OFFSET ${offset} LIMIT 4 HEX)
    if(NOT owner STREQUAL "00000000")
      fail("${ZIP}: ${zip_${i}_NAME} has the owner ${owner} (hex, little-endian), not root's")
    endif()
  endforeach()
endforeach()
string(APPEND expected "```\n")

file(READ ${DOC} doc)
if(NOT doc MATCHES "\n<!-- generated: download -->\n(.*)<!-- end of generated: download -->\n")
  fail("${DOC} has no generated block download")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL expected)
  fail("${DOC} lists the download as\n${CMAKE_MATCH_1}\nbut it is\n${expected}")
endif()
message(STATUS "${DOC} lists ${name} as it is, every entry root's")
