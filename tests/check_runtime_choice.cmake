# Fails unless the MSVC runtime of `point_list` is this project's static one
# only where it is the top-level project and nobody chose another: a parent
# that adds it with add_subdirectory keeps its own choice, or CMake's default
# when it made none. Each case is configured in a scratch folder; the
# MSVC_RUNTIME_LIBRARY property is read the same way on every platform.
#
# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCXX=... -P check_runtime_choice.cmake
cmake_minimum_required(VERSION 3.25)
set(failed "")

# Configures the project in `dir` with the extra arguments, and checks the
# property that it reports.
function(expect name dir expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${dir} -B ${WORK_DIR}/${name}/build
      -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} ${ARGN}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT out MATCHES "point_list runtime: \\[([^]\n]*)\\]")
    set(failed "${failed}\n  ${name}: configure failed:\n${out}${err}" PARENT_SCOPE)
  elseif(NOT CMAKE_MATCH_1 STREQUAL expected)
    set(failed "${failed}\n  ${name}: point_list runtime '${CMAKE_MATCH_1}', expected '${expected}'"
      PARENT_SCOPE)
  else()
    message(STATUS "${name}: point_list runtime '${CMAKE_MATCH_1}'")
  endif()
endfunction()

set(report "get_target_property(runtime point_list MSVC_RUNTIME_LIBRARY)
message(STATUS \"point_list runtime: [\${runtime}]\")\n")

# A parent project, with `choice` set before it adds this one, and the
# runtime it must leave to `point_list`.
function(parent name choice expected)
  file(WRITE ${WORK_DIR}/${name}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(parent LANGUAGES CXX)
${choice}
add_subdirectory(\"${SOURCE_DIR}\" point_list)
${report}")
  expect(${name} ${WORK_DIR}/${name} "${expected}")
  set(failed "${failed}" PARENT_SCOPE)
endfunction()

parent(parent_without_choice "" "runtime-NOTFOUND")
parent(parent_with_dll "set(CMAKE_MSVC_RUNTIME_LIBRARY MultiThreadedDLL)" "MultiThreadedDLL")

# This project on its own; the report runs once all its targets exist.
file(WRITE ${WORK_DIR}/report.cmake
  "cmake_language(DEFER CALL cmake_language EVAL CODE [[${report}]])\n")
set(top -DPOINT_LIST_TESTS=OFF -DCMAKE_PROJECT_INCLUDE=${WORK_DIR}/report.cmake)
expect(top_level ${SOURCE_DIR} "MultiThreaded$<$<CONFIG:Debug>:Debug>" ${top})
expect(top_level_with_dll ${SOURCE_DIR} "MultiThreadedDLL" ${top}
  -DCMAKE_MSVC_RUNTIME_LIBRARY=MultiThreadedDLL)

if(failed)
  message(FATAL_ERROR "the MSVC runtime is chosen in the wrong place:${failed}")
endif()
