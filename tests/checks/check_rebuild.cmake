# Fails unless the Windows download made from a copy of this source tree, in
# other folders, at least two seconds later, and by a builder with another
# umask (002), time zone (UTC+14) and locale, is the same, byte for byte, as
# the one made in PACKAGES: the zip and its checksum. The copy is built with
# TOOLCHAIN and GENERATOR, in the configuration CONFIG, without the tests, in
# WORK_DIR. Needs a POSIX shell, for the umask.
#
# cmake -DSOURCE_DIR=... -DPACKAGES=... -DNAME=point_list_demo-VERSION-win32
#       -DTOOLCHAIN=... -DGENERATOR=Ninja -DCONFIG=RelWithDebInfo -DCPACK=cpack
#       -DWORK_DIR=...
#       -P check_rebuild.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${SOURCE_DIR}/ DESTINATION ${WORK_DIR}/source PATTERN build EXCLUDE PATTERN .git EXCLUDE)
set(build ${WORK_DIR}/build)
foreach(step IN ITEMS configure build sleep pack)
  if(step STREQUAL "configure")
    set(command ${CMAKE_COMMAND} -S ${WORK_DIR}/source -B ${build} -G ${GENERATOR}
      -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_BUILD_TYPE=${CONFIG} -DPOINT_LIST_TESTS=OFF
      -DPOINT_LIST_LINT=OFF)
  elseif(step STREQUAL "build")
    set(command ${CMAKE_COMMAND} --build ${build} --config ${CONFIG})
  elseif(step STREQUAL "sleep")
    set(command ${CMAKE_COMMAND} -E sleep 2)
  else()
    set(command ${CPACK} --config ${build}/CPackConfig.cmake -C ${CONFIG} -B ${WORK_DIR}/packages)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=Pacific/Kiritimati LC_ALL=C.UTF-8
      sh -c "umask 002 && exec \"$@\"" sh ${command}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    fail("the ${step} of the copy fails:\n${out}")
  endif()
endforeach()
foreach(file IN ITEMS ${NAME}.zip ${NAME}.zip.sha256)
  if(NOT EXISTS ${PACKAGES}/${file} OR NOT EXISTS ${WORK_DIR}/packages/${file})
    fail("no ${file} in ${PACKAGES} or ${WORK_DIR}/packages")
  endif()
  file(SHA256 ${PACKAGES}/${file} first)
  file(SHA256 ${WORK_DIR}/packages/${file} again)
  if(NOT first STREQUAL again)
    fail("${file} made again in ${WORK_DIR} differs from the one in ${PACKAGES}")
  endif()
endforeach()
file(READ ${PACKAGES}/${NAME}.zip.sha256 checksum)
message(STATUS "made again in other folders, later, under umask 002, UTC+14 and C.UTF-8: "
  "the same ${checksum}")
