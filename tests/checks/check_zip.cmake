# Fails unless the Windows download is what a user must receive:
#   - NAME.zip, and beside it NAME.zip.sha256, whose content is one line: the
#     zip's SHA-256, two blanks, the zip's name and "\n" (as sha256sum -c
#     reads it);
#   - the zip holds NAME/bin/point_list_demo.exe, NAME/README.txt and
#     NAME/LICENSE, and nothing else; the program is a Windows program (an MZ
#     header whose PE signature stands where the header says) without its
#     debug information (no .debug_ section);
#   - the text tells the truth about what the zip holds and how the program
#     behaves: the program it tells the user to start is the one in the zip,
#     the code page it tells the user to switch to (chcp) is 949, the one
#     of the program's texts, the run it describes has 23 lines, and the
#     exit statuses it lists are 0 and 1 (check_imports.cmake holds the
#     DLLs it names to the program's imports); its lines end in CR LF.
# It makes the zip first with CPACK on the build's CPACK_CONFIG, for the
# build configuration CONFIG, in WORK_DIR, and unpacks it into
# WORK_DIR/unpacked, for the tests that then run and inspect the program.
# The check's own samples are made in its place: SAMPLE_FILES lists the
# zip's files as ZIP_PATH=SOURCE_FILE, separated by "|", and SAMPLE_CHECKSUM
# is the checksum file's content, with @HASH@ and @ZIP@ for the zip's hash
# and name, and @CR@ and @LF@ for its line end. Each broken rule fails with
# a message of its own.
#
# cmake -DCPACK=cpack -DCPACK_CONFIG=BUILD/CPackConfig.cmake -DCONFIG=...
#       -DWORK_DIR=... -DNAME=point_list_demo-VERSION-win32 -P check_zip.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/line_ends.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
set(packages ${WORK_DIR}/packages)
if(DEFINED SAMPLE_FILES)
  set(staged ${WORK_DIR}/staged)
  set(paths "")
  string(REPLACE "|" ";" sample_files "${SAMPLE_FILES}")
  foreach(entry IN LISTS sample_files)
    string(REGEX MATCH "^([^=]+)=(.+)$" unused "${entry}")
    get_filename_component(into ${staged}/${CMAKE_MATCH_1} DIRECTORY)
    file(MAKE_DIRECTORY ${into})
    file(COPY_FILE ${CMAKE_MATCH_2} ${staged}/${CMAKE_MATCH_1})
    list(APPEND paths ${CMAKE_MATCH_1})
  endforeach()
  file(MAKE_DIRECTORY ${packages})
  # As file(ARCHIVE_CREATE) would, but with the paths taken from the staging
  # folder.
  execute_process(COMMAND ${CMAKE_COMMAND} -E chdir ${staged}
    ${CMAKE_COMMAND} -E tar cf ${packages}/${NAME}.zip --format=zip ${paths})
  file(SHA256 ${packages}/${NAME}.zip hash)
  string(REPLACE "@HASH@" "${hash}" sample_checksum "${SAMPLE_CHECKSUM}")
  string(REPLACE "@ZIP@" "${NAME}.zip" sample_checksum "${sample_checksum}")
  string(REPLACE "@CR@" "\r" sample_checksum "${sample_checksum}")
  string(REPLACE "@LF@" "\n" sample_checksum "${sample_checksum}")
  file(WRITE ${packages}/${NAME}.zip.sha256 "${sample_checksum}")
else()
  execute_process(COMMAND ${CPACK} --config ${CPACK_CONFIG} -C ${CONFIG} -B ${packages}
    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("cpack fails on ${CPACK_CONFIG}:\n${out}")
  endif()
endif()

set(zip ${packages}/${NAME}.zip)
set(checksum ${packages}/${NAME}.zip.sha256)
foreach(file IN ITEMS ${zip} ${checksum})
  if(NOT EXISTS ${file})
    file(GLOB made RELATIVE ${packages} ${packages}/*)
    fail("no ${file}: the packages are '${made}'")
  endif()
endforeach()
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
set(program ${NAME}/bin/point_list_demo.exe)
set(text_file ${NAME}/README.txt)
set(download ${NAME}/LICENSE ${text_file} ${program})
foreach(file IN LISTS download)
  if(NOT file IN_LIST files)
    fail("the zip lacks ${file}")
  endif()
endforeach()
foreach(file IN LISTS files)
  if(NOT file IN_LIST download)
    fail("the zip holds ${file}, which is no file of the download")
  endif()
endforeach()

# An MZ header, and the PE signature at the offset that it gives (four bytes
# at 0x3C, little-endian).
file(READ ${unpacked}/${program} header LIMIT 64 HEX)
set(signature "")
string(LENGTH "${header}" length)
if(header MATCHES "^4d5a" AND length EQUAL 128)
  string(SUBSTRING "${header}" 120 8 offset)
  string(REGEX REPLACE "^(..)(..)(..)(..)$" "0x\\4\\3\\2\\1" offset "${offset}")
  math(EXPR offset "${offset}")
  file(READ ${unpacked}/${program} signature OFFSET ${offset} LIMIT 4 HEX)
endif()
if(NOT signature STREQUAL "50450000")
  fail("the zip's ${program} is not a Windows program: it has no MZ header with a PE signature")
endif()
file(STRINGS ${unpacked}/${program} debug_sections REGEX "^\\.debug_")
if(debug_sections)
  list(GET debug_sections 0 section)
  fail("the zip's ${program} carries its debug information (${section}): it is not stripped")
endif()

# What the text tells the user, held to what is true.
file(STRINGS ${unpacked}/${text_file} lines)
function(claims regex out)
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "${regex}")
      list(APPEND found "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
claims("^    (bin\\\\[^ ]+)$" started)
if(NOT started)
  fail("the zip's text tells the user to start no program (an indented line 'bin\\...')")
endif()
foreach(command IN LISTS started)
  string(REPLACE "\\" "/" path "${NAME}/${command}")
  if(NOT path IN_LIST files)
    fail("the zip's text tells the user to start ${command}, which is not in the zip")
  endif()
endforeach()
claims("^    chcp ([0-9]+)$" code_pages)
list(REMOVE_DUPLICATES code_pages)
if(NOT code_pages STREQUAL "949")
  fail("the zip's text tells the user to switch to the code page '${code_pages}', not 949 alone")
endif()
claims("([0-9]+) lines" line_counts)
list(REMOVE_DUPLICATES line_counts)
if(NOT line_counts STREQUAL "23")
  fail("the zip's text gives a run '${line_counts}' lines, not 23")
endif()
claims("^    ([0-9]+)   " statuses)
if(NOT statuses STREQUAL "0;1")
  fail("the zip's text lists the exit statuses '${statuses}', not 0 and 1")
endif()
# Its lines end as Windows ends them, in CR LF, so that every editor there
# shows them as lines.
line_ends(${unpacked}/${text_file} line_ends)
if(NOT line_ends STREQUAL "0d0a")
  fail("the zip's ${text_file} does not end its lines in CR LF")
endif()
message(STATUS "${zip} holds the download, its text tells the truth, and its checksum is right")
