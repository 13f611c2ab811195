# Fails unless the project in SOURCE_DIR serves the parent project beside
# this script (parent/) both ways a project takes the list. Added with
# add_subdirectory:
#   - it offers point_list::point_list, which the parent links and builds on;
#   - it adds no target but the list: no program, tests, lint or probes;
#   - it leaves the MSVC runtime to the parent (point_list chooses none),
#     and CPack too: it writes no CPackConfig.cmake, even when the parent
#     asks for its program and its install rules;
#   - its warning and sanitizer flags stay on its own targets: the parent's
#     own source is compiled with no -W and no -fsanitize option, even when
#     the project is told to sanitize (POINT_LIST_SANITIZE);
#   - the demonstration's header is out of the parent's reach;
#   - the parent's install installs the parent's program alone.
# Installed on its own (POINT_LIST_INSTALL), into a prefix:
#   - find_package(point_list 1.0 CONFIG REQUIRED) finds it, and the parent
#     builds, and runs, on it; the demonstration's header is not installed;
#   - a request for another major version, 2.0 or 0.9, is refused.
# Each broken rule fails with a message of its own. Every build is made in
# WORK_DIR with GENERATOR and the C++ compiler CXX, in one named
# configuration (Release), which a single-config generator is also given at
# configure time: an install asked for Release installs no package of a
# build that was configured without a build type.
#
# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCXX=...
#       -P check_subproject.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)
set(parent ${CMAKE_CURRENT_LIST_DIR}/parent)
file(REMOVE_RECURSE ${WORK_DIR})

# run(NAME COMMAND...): runs a step; its output goes to out_NAME, its exit
# status to status_NAME.
function(run name)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
  set(out_${name} "${out}" PARENT_SCOPE)
  set(status_${name} "${status}" PARENT_SCOPE)
endfunction()
# must(WHAT COMMAND...): runs a step that must pass; when it fails, the check
# fails with WHAT, the step's exit status and its output.
function(must what)
  run(step ${ARGN})
  if(NOT status_step EQUAL 0)
    fail("${what} (exit status ${status_step}):\n${out_step}")
  endif()
endfunction()
set(configure ${CMAKE_COMMAND} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release)
set(config --config Release)

# ---- Added with add_subdirectory ----

# What the parent's configure sees, reported at the end of its top-level
# directory, once the list is added: every target of the list's directories,
# and the MSVC runtime point_list chose.
file(WRITE ${WORK_DIR}/report.cmake [[
function(targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    targets_in(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
function(report)
  targets_in(${POINT_LIST_SOURCE_DIR} targets)
  message(STATUS "the list's targets: [${targets}]")
  if(TARGET point_list)
    get_target_property(runtime point_list MSVC_RUNTIME_LIBRARY)
    message(STATUS "point_list runtime: [${runtime}]")
  endif()
endfunction()
cmake_language(DEFER CALL report)
]])
set(build ${WORK_DIR}/added)
run(configure ${configure} -S ${parent} -B ${build} -DPOINT_LIST_SOURCE_DIR=${SOURCE_DIR}
  -DCMAKE_PROJECT_parent_INCLUDE=${WORK_DIR}/report.cmake -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
  -DPOINT_LIST_SANITIZE=ON)
if(out_configure MATCHES "links to:[ \n]+point_list::point_list[ \n]+but the target was not found")
  fail("${SOURCE_DIR} offers a parent no point_list::point_list")
elseif(NOT status_configure EQUAL 0)
  fail("a parent that adds ${SOURCE_DIR} does not configure:\n${out_configure}")
endif()
# (An empty group sets no CMAKE_MATCH_1, hence the quotes.)
if(NOT out_configure MATCHES "the list's targets: \\[([^]\n]*)\\]")
  fail("a parent that adds ${SOURCE_DIR} did not report its targets:\n${out_configure}")
elseif(NOT "${CMAKE_MATCH_1}" STREQUAL "point_list")
  fail("${SOURCE_DIR} gives a parent the targets '${CMAKE_MATCH_1}', not 'point_list' alone")
endif()
if(NOT out_configure MATCHES "point_list runtime: \\[([^]\n]*)\\]")
  fail("a parent that adds ${SOURCE_DIR} did not report the runtime of point_list:\n${out_configure}")
elseif(NOT "${CMAKE_MATCH_1}" STREQUAL "runtime-NOTFOUND")
  fail("${SOURCE_DIR} chooses the MSVC runtime '${CMAKE_MATCH_1}' for a parent")
endif()

set(opted_in ${WORK_DIR}/added_with_program_and_install)
must("a parent that adds ${SOURCE_DIR} with its program and install rules does not configure"
  ${configure} -S ${parent} -B ${opted_in} -DPOINT_LIST_SOURCE_DIR=${SOURCE_DIR}
  -DPOINT_LIST_DEMO=ON -DPOINT_LIST_INSTALL=ON)
foreach(dir IN ITEMS ${build} ${opted_in})
  if(EXISTS ${dir}/CPackConfig.cmake)
    fail("${SOURCE_DIR} gives a parent CPack's settings: ${dir}/CPackConfig.cmake")
  endif()
endforeach()

# The parent's own source, as the compilation database has it.
file(READ ${build}/compile_commands.json commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(parent_flags "")
set(found FALSE)
foreach(i RANGE ${last})
  string(JSON file GET "${commands}" ${i} file)
  if(file STREQUAL "${parent}/main.cpp")
    set(found TRUE)
    string(JSON command GET "${commands}" ${i} command)
    string(REGEX MATCHALL "(^| )(-W[^ ]*|-fsanitize[^ ]*)" flags "${command}")
    list(TRANSFORM flags STRIP)
    list(APPEND parent_flags ${flags})
  endif()
endforeach()
if(NOT found)
  fail("the compilation database of a parent that adds ${SOURCE_DIR} lists no ${parent}/main.cpp")
elseif(parent_flags)
  list(REMOVE_DUPLICATES parent_flags)
  list(JOIN parent_flags " " parent_flags)
  fail("${SOURCE_DIR} compiles a parent's own source with its flags: ${parent_flags}")
endif()

# Built as the parent builds by default: without sanitizers.
must("a parent that adds ${SOURCE_DIR} does not configure without sanitizers"
  ${CMAKE_COMMAND} -S ${parent} -B ${build} -DPOINT_LIST_SANITIZE=OFF)
must("a parent that links point_list::point_list does not build"
  ${CMAKE_COMMAND} --build ${build} ${config})

# The demonstration's header, which only the program sees.
function(demo_header_out_of_reach build how)
  run(reach ${CMAKE_COMMAND} --build ${build} ${config} --target parent_reaches_demo_header)
  if(status_reach EQUAL 0)
    fail("a parent that ${how} ${SOURCE_DIR} can include the demonstration's header demo.h")
  elseif(NOT out_reach MATCHES "demo\\.h")
    fail("a parent that ${how} ${SOURCE_DIR} fails to build its probe of demo.h for another "
         "reason:\n${out_reach}")
  endif()
endfunction()
demo_header_out_of_reach(${build} adds)

must("a parent's install fails"
  ${CMAKE_COMMAND} --install ${build} ${config} --prefix ${WORK_DIR}/added_prefix)
file(GLOB_RECURSE installed RELATIVE ${WORK_DIR}/added_prefix ${WORK_DIR}/added_prefix/*)
if(NOT installed STREQUAL "bin/parent")
  fail("a parent's install installs '${installed}', not 'bin/parent' alone")
endif()

# ---- Installed, and found with find_package ----

set(prefix ${WORK_DIR}/prefix)
must("${SOURCE_DIR} does not configure on its own"
  ${configure} -S ${SOURCE_DIR} -B ${WORK_DIR}/list -DPOINT_LIST_INSTALL=ON
  -DPOINT_LIST_TESTS=OFF -DPOINT_LIST_LINT=OFF)
must("${SOURCE_DIR} does not build on its own" ${CMAKE_COMMAND} --build ${WORK_DIR}/list ${config})
must("${SOURCE_DIR} does not install"
  ${CMAKE_COMMAND} --install ${WORK_DIR}/list ${config} --prefix ${prefix})

set(build ${WORK_DIR}/found)
must("find_package(point_list 1.0 CONFIG REQUIRED) fails on the install of ${SOURCE_DIR}"
  ${configure} -S ${parent} -B ${build} -DCMAKE_PREFIX_PATH=${prefix})
must("a parent does not build on the point_list that it found"
  ${CMAKE_COMMAND} --build ${build} ${config})
set(program ${build}/parent)
if(NOT EXISTS ${program})
  set(program ${build}/Release/parent)
endif()
must("a parent built on the point_list that it found does not run as it must (${program})"
  ${program})
demo_header_out_of_reach(${build} finds)

foreach(version IN ITEMS 2.0 0.9)
  run(configure ${configure} -S ${parent} -B ${WORK_DIR}/found_${version}
    -DCMAKE_PREFIX_PATH=${prefix} -DPOINT_LIST_VERSION=${version})
  string(REPLACE "." "\\." pattern "${version}")
  if(status_configure EQUAL 0)
    fail("find_package(point_list ${version} CONFIG REQUIRED) accepts the install of ${SOURCE_DIR}")
  elseif(NOT out_configure MATCHES "requested[ \n]+version[ \n]+\"${pattern}\"")
    fail("find_package(point_list ${version} CONFIG REQUIRED) fails for another reason than the "
         "version:\n${out_configure}")
  endif()
endforeach()
message(STATUS "${SOURCE_DIR} serves a parent both ways")
