# Runs the lint tools on the tree at SOURCE_DIR, with the compilation database
# of BUILD_DIR, and fails on any finding. Prints the findings and nothing
# else: clang-tidy's counts of the diagnostics it filtered out of system
# headers ("N warnings generated.") are dropped.
#
# cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DCLANG_TIDY=... -DCPPCHECK=...
#       -DCLANG_FORMAT=... -P run_lint.cmake
if(NOT EXISTS ${BUILD_DIR}/compile_commands.json)
  message(FATAL_ERROR "lint needs ${BUILD_DIR}/compile_commands.json: configure with "
                      "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON (the presets do)")
endif()
file(GLOB tidy_sources ${SOURCE_DIR}/demo/*.cpp)
file(GLOB_RECURSE format_sources
  ${SOURCE_DIR}/demo/*.cpp ${SOURCE_DIR}/demo/*.h ${SOURCE_DIR}/include/*.h
  ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h
  ${SOURCE_DIR}/fuzz/*.cpp ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/bench/*.c)

set(failed "")
# Runs one tool; what it prints, less the lines that match `drop`, is a
# finding, and so is a failing exit status.
function(lint name drop)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(report "${out}${err}")
  if(drop)
    string(REGEX REPLACE "${drop}" "" report "${report}")
  endif()
  if(NOT report STREQUAL "")
    message("${report}")
  endif()
  if(NOT status EQUAL 0 OR NOT report STREQUAL "")
    set(failed "${failed} ${name}" PARENT_SCOPE)
  endif()
endfunction()

lint(clang-tidy "[0-9]+ warnings? generated\\.\n"
  ${CLANG_TIDY} --quiet -p ${BUILD_DIR} ${tidy_sources})
lint(cppcheck ""
  ${CPPCHECK} --enable=warning,style,performance,portability --error-exitcode=1
    --inline-suppr --std=c++20 --quiet -I ${SOURCE_DIR}/include ${SOURCE_DIR}/demo)
lint(clang-format "" ${CLANG_FORMAT} --dry-run --Werror ${format_sources})

if(failed)
  message(FATAL_ERROR "lint found problems:${failed}")
endif()
