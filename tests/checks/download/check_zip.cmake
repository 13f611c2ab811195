# Makes the Windows download with CPACK on the build's CPACK_CONFIG, for the
# build configuration CONFIG, in WORK_DIR/packages, unpacks it into
# WORK_DIR/unpacked for the tests that then run the program and read its
# text, and fails unless
#   - it made NAME.zip, and beside it NAME.zip.sha256, whose content is one
#     line: the zip's SHA-256, two blanks, the zip's name and "\n" (as
#     sha256sum -c reads it);
#   - the zip holds NAME/PROGRAM, NAME/README.txt and NAME/LICENSE.txt, and
#     nothing else;
#   - the program is a Windows program (an MZ header whose PE signature
#     stands where the header says) without its debug information (no
#     .debug_ section).
#
# cmake -DCPACK=cpack -DCPACK_CONFIG=BUILD/CPackConfig.cmake -DCONFIG=...
#       -DWORK_DIR=... -DNAME=point_list_demo-VERSION-win32
#       -DPROGRAM=bin/point_list_demo.exe -P check_zip.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
set(packages ${WORK_DIR}/packages)
execute_process(COMMAND ${CPACK} --config ${CPACK_CONFIG} -C ${CONFIG} -B ${packages}
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("cpack fails on ${CPACK_CONFIG}:\n${out}")
endif()

set(zip ${packages}/${NAME}.zip)
set(checksum ${zip}.sha256)
file(GLOB made RELATIVE ${packages} ${packages}/*.zip ${packages}/*.sha256)
list(SORT made)
if(NOT made STREQUAL "${NAME}.zip;${NAME}.zip.sha256")
  fail("cpack made '${made}', not ${NAME}.zip and ${NAME}.zip.sha256")
endif()
file(SHA256 ${zip} hash)
file(READ ${checksum} line HEX)
string(HEX "${hash}  ${NAME}.zip\n" expected)
if(NOT line STREQUAL expected)
  fail("${checksum} does not hold the zip's SHA-256 and name as sha256sum -c reads them, "
       "'${hash}  ${NAME}.zip' and a line end, but (in hex) ${line}")
endif()

set(unpacked ${WORK_DIR}/unpacked)
file(ARCHIVE_EXTRACT INPUT ${zip} DESTINATION ${unpacked})
file(GLOB_RECURSE files RELATIVE ${unpacked} ${unpacked}/*)
list(SORT files)
set(download ${NAME}/LICENSE.txt ${NAME}/README.txt ${NAME}/${PROGRAM})
list(SORT download)
if(NOT files STREQUAL download)
  fail("the zip holds '${files}', not '${download}'")
endif()

# An MZ header, and the PE signature at the offset that it gives (four bytes
# at 0x3C, little-endian).
set(program ${unpacked}/${NAME}/${PROGRAM})
file(READ ${program} header LIMIT 64 HEX)
set(signature "")
string(LENGTH "${header}" length)
if(header MATCHES "^4d5a" AND length EQUAL 128)
  string(SUBSTRING "${header}" 120 8 offset)
  string(REGEX REPLACE "^(..)(..)(..)(..)$" "0x\\4\\3\\2\\1" offset "${offset}")
  math(EXPR offset "${offset}")
  file(READ ${program} signature OFFSET ${offset} LIMIT 4 HEX)
endif()
if(NOT signature STREQUAL "50450000")
  fail("the zip's ${PROGRAM} is not a Windows program: it has no MZ header with a PE signature")
endif()
file(STRINGS ${program} debug_sections REGEX "^\\.debug_")
if(debug_sections)
  list(GET debug_sections 0 section)
  fail("the zip's ${PROGRAM} carries its debug information (${section}): it is not stripped")
endif()
message(STATUS "${zip} holds the download, and its checksum is right")
