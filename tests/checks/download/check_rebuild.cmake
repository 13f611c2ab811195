# Fails unless the Windows download made from a copy of this source tree, in
# other folders, at least two seconds later, and by another builder, is the
# same, byte for byte, as the one made in PACKAGES: the zip and its
# checksum. The other builder is another user (as root, uid 65534; else this
# user as uid 0 of a user namespace of its own), with another umask (002),
# time zone (Asia/Tokyo, UTC+9 in 1980 too, so that a DOS time taken in it
# would show as 09:00; the zone reaches cpack itself) and locale. The copy is
# built with TOOLCHAIN (the copy's own, when it is the tree's) and
# GENERATOR, in the configuration CONFIG, without the tests, in a folder of
# the system's temporary one that the other user owns, and its packages
# are kept in WORK_DIR. Needs a POSIX shell, for the umask, and setpriv or
# unshare, from util-linux.
#
# cmake -DSOURCE_DIR=... -DPACKAGES=... -DNAME=point_list_demo-VERSION-win32
#       -DTOOLCHAIN=... -DGENERATOR=Ninja -DCONFIG=RelWithDebInfo -DCPACK=cpack
#       -DWORK_DIR=... -DBUILD_DIR=...
#       -P check_rebuild.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND mktemp -d OUTPUT_VARIABLE again OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("mktemp -d cannot make a folder for the other user")
endif()
# The sources, less their git, the folders named build that the presets
# make and the build folder of this check, whatever its name.
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" build_dir "${BUILD_DIR}")
file(COPY ${SOURCE_DIR}/ DESTINATION ${again}/source PATTERN build EXCLUDE PATTERN .git EXCLUDE
  REGEX "^${build_dir}$" EXCLUDE)
file(RELATIVE_PATH toolchain ${SOURCE_DIR} ${TOOLCHAIN})
if(toolchain MATCHES "^[.][.]/")
  set(toolchain ${TOOLCHAIN})
else()
  set(toolchain ${again}/source/${toolchain})
endif()
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  set(as_another setpriv --reuid=65534 --regid=65534 --clear-groups)
  execute_process(COMMAND chown -R 65534:65534 ${again} RESULT_VARIABLE status)
else()
  set(as_another unshare --map-root-user)
  execute_process(COMMAND ${as_another} true RESULT_VARIABLE status)
endif()
if(NOT status EQUAL 0)
  file(REMOVE_RECURSE ${again})
  fail("cannot build as another user than uid ${uid} with '${as_another}'")
endif()
set(build ${again}/build)
foreach(step IN ITEMS configure build sleep pack)
  if(step STREQUAL "configure")
    set(command ${CMAKE_COMMAND} -S ${again}/source -B ${build} -G ${GENERATOR}
      -DCMAKE_TOOLCHAIN_FILE=${toolchain} -DCMAKE_BUILD_TYPE=${CONFIG} -DPOINT_LIST_TESTS=OFF
      -DPOINT_LIST_LINT=OFF)
  elseif(step STREQUAL "build")
    set(command ${CMAKE_COMMAND} --build ${build} --config ${CONFIG})
  elseif(step STREQUAL "sleep")
    set(command ${CMAKE_COMMAND} -E sleep 2)
  else()
    set(command ${CPACK} --config ${build}/CPackConfig.cmake -C ${CONFIG} -B ${again}/packages)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=Asia/Tokyo LC_ALL=C.UTF-8
      HOME=${again} ${as_another} sh -c "umask 002 && exec \"$@\"" sh ${command}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    file(REMOVE_RECURSE ${again})
    fail("the ${step} of the copy, as '${as_another}', fails:\n${out}")
  endif()
endforeach()
file(COPY ${again}/packages/ DESTINATION ${WORK_DIR}/packages FILES_MATCHING PATTERN "${NAME}.zip*")
file(REMOVE_RECURSE ${again})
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
message(STATUS "made again in other folders, later, as '${as_another}', under umask 002, "
  "Asia/Tokyo and C.UTF-8: the same ${checksum}")
