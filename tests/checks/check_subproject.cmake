# Fails unless the project in SOURCE_DIR, added by a parent project with
# add_subdirectory, is a good subproject:
#   - it offers point_list::point_list, which the parent links and builds on;
#   - it adds no target of its own but the list, the run and the program:
#     no tests, lint or probes;
#   - it leaves the MSVC runtime to the parent (point_list chooses none);
#   - its warning and sanitizer flags stay on its own targets: the parent's
#     own source is compiled with no -W and no -fsanitize option, even when
#     the project is told to sanitize (POINT_LIST_SANITIZE);
#   - the parent's install installs the parent's program alone.
# Each broken rule fails with a message of its own. The parent is configured
# in WORK_DIR with GENERATOR and the C++ compiler CXX.
#
# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCXX=...
#       -P check_subproject.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/parent/main.cpp [[
#include "point_list.h"

int main() {
  List list;
  ListInit(list);
  return LCount(list);
}
]])
file(WRITE ${WORK_DIR}/parent/CMakeLists.txt [[
cmake_minimum_required(VERSION 3.25)
project(parent LANGUAGES CXX)
add_subdirectory(${SOURCE_DIR} point_list)
if(NOT TARGET point_list::point_list)
  message(FATAL_ERROR "offers no point_list::point_list")
endif()
add_executable(parent main.cpp)
target_link_libraries(parent PRIVATE point_list::point_list)
install(TARGETS parent)

# The targets of a directory and of every directory below it.
function(targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    targets_in(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
targets_in(${SOURCE_DIR} targets)
list(REMOVE_ITEM targets point_list point_list_demo_run point_list_demo)
message(STATUS "other targets: [${targets}]")
get_target_property(runtime point_list MSVC_RUNTIME_LIBRARY)
message(STATUS "point_list runtime: [${runtime}]")
]])

set(build ${WORK_DIR}/build)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK_DIR}/parent -B ${build} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX} -DSOURCE_DIR=${SOURCE_DIR} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
    -DPOINT_LIST_SANITIZE=ON
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(out MATCHES "offers no point_list::point_list")
  fail("${SOURCE_DIR} offers a parent no point_list::point_list")
elseif(NOT status EQUAL 0)
  fail("a parent that adds ${SOURCE_DIR} does not configure:\n${out}")
endif()
# (An empty group sets no CMAKE_MATCH_1, hence the quotes.)
if(NOT out MATCHES "other targets: \\[([^]\n]*)\\]")
  fail("a parent that adds ${SOURCE_DIR} did not report its targets:\n${out}")
elseif(NOT "${CMAKE_MATCH_1}" STREQUAL "")
  fail("${SOURCE_DIR} gives a parent the targets '${CMAKE_MATCH_1}'")
endif()
if(NOT out MATCHES "point_list runtime: \\[([^]\n]*)\\]")
  fail("a parent that adds ${SOURCE_DIR} did not report the runtime of point_list:\n${out}")
elseif(NOT "${CMAKE_MATCH_1}" STREQUAL "runtime-NOTFOUND")
  fail("${SOURCE_DIR} chooses the MSVC runtime '${CMAKE_MATCH_1}' for a parent")
endif()

# The parent's own source, as the compilation database has it.
file(READ ${build}/compile_commands.json commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(parent_flags "")
set(found FALSE)
foreach(i RANGE ${last})
  string(JSON file GET "${commands}" ${i} file)
  if(file STREQUAL "${WORK_DIR}/parent/main.cpp")
    set(found TRUE)
    string(JSON command GET "${commands}" ${i} command)
    string(REGEX MATCHALL "(^| )(-W[^ ]*|-fsanitize[^ ]*)" flags "${command}")
    list(TRANSFORM flags STRIP)
    list(APPEND parent_flags ${flags})
  endif()
endforeach()
if(NOT found)
  fail("the compilation database of a parent that adds ${SOURCE_DIR} lists no parent/main.cpp")
elseif(parent_flags)
  list(REMOVE_DUPLICATES parent_flags)
  list(JOIN parent_flags " " parent_flags)
  fail("${SOURCE_DIR} compiles a parent's own source with its flags: ${parent_flags}")
endif()
# The build, as the parent builds by default: without sanitizers.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK_DIR}/parent -B ${build} -DPOINT_LIST_SANITIZE=OFF
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("a parent that adds ${SOURCE_DIR} does not configure without sanitizers:\n${out}")
endif()

# One configuration, named, so that a multi-config generator builds and
# installs the same one.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --config Release
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("a parent that links point_list::point_list does not build:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${build} --config Release --prefix ${WORK_DIR}/prefix
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("a parent's install fails:\n${out}")
endif()
file(GLOB_RECURSE installed RELATIVE ${WORK_DIR}/prefix ${WORK_DIR}/prefix/*)
if(NOT installed STREQUAL "bin/parent")
  fail("a parent's install installs '${installed}', not 'bin/parent' alone")
endif()
message(STATUS "${SOURCE_DIR} is a good subproject")
