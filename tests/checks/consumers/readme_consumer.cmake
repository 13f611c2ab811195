# Fails unless the README's CMake block ```cmake BLOCK, as it stands, builds
# and links the README's example (its ```cpp block) into a consumer's
# project whose program it is, and the program passes its own check within
# a deadline (run_bounded.cmake). The project's CMakeLists.txt is a project() and an
# add_executable(app app.cpp), then the block. What the block takes the list
# from stands in WORK: for add_subdirectory, the folder point_list is this
# source tree; for find_package, the install in PREFIX is found; for
# FetchContent, REPOSITORY is replaced by a git repository of a copy of this
# tree, tagged as a release tags it, v plus VERSION.
#
# cmake -DBLOCK=add_subdirectory|find_package|FetchContent -DSOURCE_DIR=... -DWORK=...
#       -DCXX=c++ -DGENERATOR=Ninja [-DPREFIX=...] [-DVERSION=1.0 -DGIT=git -DBUILD_DIR=...]
#       -P readme_consumer.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)

file(REMOVE_RECURSE ${WORK})
set(project ${WORK}/app)
file(MAKE_DIRECTORY ${project})
set(readme_block -DDOC=${SOURCE_DIR}/README.md -P ${CMAKE_CURRENT_LIST_DIR}/../docs/doc_block.cmake)
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out
    TIMEOUT 120)
  if(NOT status EQUAL 0)
    fail("${what} fails (${status}):\n${out}")
  endif()
endfunction()
run("taking the README's example" ${CMAKE_COMMAND} -DBLOCK=cpp -DOUT=${project}/app.cpp ${readme_block})

set(substitute "")
set(configure "")
if(BLOCK STREQUAL "add_subdirectory")
  file(CREATE_LINK ${SOURCE_DIR} ${project}/point_list SYMBOLIC)
elseif(BLOCK STREQUAL "find_package")
  set(configure -DCMAKE_PREFIX_PATH=${PREFIX})
elseif(BLOCK STREQUAL "FetchContent")
  # The tree's regular files, less its own git, the folders named build
  # that the presets make, and each of these that lies inside it, whatever
  # its name: the build folder that this check runs in (BUILD_DIR), whose
  # files other checks are writing, and a temporary folder, where valgrind
  # keeps FIFOs, which a copy would wait on.
  set(repository ${WORK}/repository)
  set(prune -name build -o -name .git)
  foreach(inside IN ITEMS "${BUILD_DIR}" "$ENV{TMPDIR}")
    if(NOT inside STREQUAL "")
      file(RELATIVE_PATH inside ${SOURCE_DIR} ${inside})
      string(REGEX REPLACE "/$" "" inside "${inside}")
      if(NOT inside MATCHES "^\\.\\." AND NOT inside STREQUAL "")
        list(APPEND prune -o -path ./${inside})
      endif()
    endif()
  endforeach()
  execute_process(COMMAND find . -type d "(" ${prune} ")" -prune -o -type f -print
    WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE files RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR files STREQUAL "")
    fail("cannot list the files of ${SOURCE_DIR}")
  endif()
  string(REGEX MATCHALL "[^\n]+" files "${files}")
  foreach(file IN LISTS files)
    get_filename_component(folder ${repository}/${file} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${SOURCE_DIR}/${file} ${repository}/${file})
  endforeach()
  set(git ${GIT} -C ${repository} -c user.name=release -c user.email=release@localhost)
  run("making the tagged repository" ${git} init -q)
  run("making the tagged repository" ${git} add -A)
  run("making the tagged repository" ${git} commit -q -m release)
  run("making the tagged repository" ${git} tag v${VERSION})
  set(substitute -DSUBSTITUTE=REPOSITORY=${repository})
  # Nothing is taken from anywhere but that repository.
  set(configure -DFETCHCONTENT_TRY_FIND_PACKAGE_MODE=NEVER)
else()
  fail("no block '${BLOCK}' of the README is a consumer's")
endif()
run("taking the README's block ```cmake ${BLOCK}" ${CMAKE_COMMAND} "-DBLOCK=cmake ${BLOCK}"
  -DOUT=${WORK}/block.cmake ${substitute} ${readme_block})
file(READ ${WORK}/block.cmake block)
file(WRITE ${project}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(app LANGUAGES CXX)
add_executable(app app.cpp)
${block}")

run("the README's block ```cmake ${BLOCK}, configured in a consumer's project,"
  ${CMAKE_COMMAND} -S ${project} -B ${WORK}/build -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_BUILD_TYPE=Release ${configure})
run("the README's block ```cmake ${BLOCK}, built in a consumer's project,"
  ${CMAKE_COMMAND} --build ${WORK}/build --config Release)
# The example checks itself, run as every consumer's program is.
run("the README's example, taking the list by its block ```cmake ${BLOCK},"
  ${CMAKE_COMMAND} -DDIR=${WORK}/build -DPROGRAM=app -P ${CMAKE_CURRENT_LIST_DIR}/run_bounded.cmake)
message(STATUS "the README's block ```cmake ${BLOCK} builds the README's example, which passes")
