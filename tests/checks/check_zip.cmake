# Fails unless the Windows download is what a user must receive:
#   - NAME.zip, and beside it NAME.zip.sha256, whose one line is the zip's
#     SHA-256, two blanks and the zip's name (as sha256sum -c reads it);
#   - the zip holds NAME/bin/point_list_demo.exe and NAME/README.txt, and
#     nothing else.
# It makes the zip first with CPACK on the build's CPACK_CONFIG, for the
# build configuration CONFIG, in WORK_DIR, and unpacks it into
# WORK_DIR/unpacked, for the tests that then run and inspect the program.
# ZIP_DIR names a folder that holds a zip and its checksum beforehand, in
# place of CPACK, for the check's own samples. Each broken rule fails with a
# message of its own.
#
# cmake -DCPACK=cpack -DCPACK_CONFIG=BUILD/CPackConfig.cmake -DCONFIG=...
#       -DWORK_DIR=... -DNAME=point_list_demo-VERSION-win32 -P check_zip.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
if(DEFINED ZIP_DIR)
  set(packages ${ZIP_DIR})
else()
  set(packages ${WORK_DIR}/packages)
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
file(READ ${checksum} line)
if(NOT line STREQUAL "${hash}  ${NAME}.zip\n")
  fail("${checksum} does not hold the zip's SHA-256 and name, '${hash}  ${NAME}.zip', but '${line}'")
endif()

set(unpacked ${WORK_DIR}/unpacked)
file(ARCHIVE_EXTRACT INPUT ${zip} DESTINATION ${unpacked})
file(GLOB_RECURSE files RELATIVE ${unpacked} ${unpacked}/*)
set(download ${NAME}/README.txt ${NAME}/bin/point_list_demo.exe)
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
message(STATUS "${zip} holds the download, and its checksum is right")
