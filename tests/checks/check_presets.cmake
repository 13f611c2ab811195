# Fails unless the presets file PRESETS lets each host list only the presets
# it can build, and makes the Visual Studio build the one it must be:
#   - Linux lists no Visual Studio (msvc) configure, build or test preset;
#   - Windows lists msvc-x86 alone of each, and its workflow;
#   - msvc-x86 targets Win32 and links the C runtime statically.
# Each broken rule is named. Windows is simulated by listing a copy of the
# file with its host conditions swapped. (Workflow presets cannot carry a
# condition, so every host lists all of them.)
#
# cmake -DPRESETS=CMakePresets.json -DWORK_DIR=... -P check_presets.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)
file(READ ${PRESETS} presets)
set(failed "")

# What a host lists for the presets file `content`: the listing of all kinds
# at once. (The listing of one kind alone leaves out the presets whose
# generator this CMake cannot run, such as Visual Studio's on Linux; the
# listing of all does not.)
function(listing host content out)
  file(WRITE ${WORK_DIR}/${host}/CMakePresets.json "${content}")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK_DIR}/${host} --list-presets=all
    OUTPUT_VARIABLE listed ERROR_VARIABLE error RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("cmake --list-presets=all failed on ${PRESETS}:\n${error}")
  endif()
  set(${out} "${listed}" PARENT_SCOPE)
endfunction()

# The names of the presets of `kind` in a listing.
function(names_of listed kind out)
  set(names "")
  if(listed MATCHES "Available ${kind} presets:\n\n(([ ]+[^\n]*\n)*)")
    string(REGEX MATCHALL "(^|\n)  \"[^\"]+\"" names "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "(^|\n)  \"([^\"]+)\"" "\\2" names "${names}")
  endif()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

string(REPLACE "\"rhs\": \"Windows\"" "\"rhs\": \"@host@\"" swapped "${presets}")
string(REPLACE "\"rhs\": \"Linux\"" "\"rhs\": \"Windows\"" swapped "${swapped}")
string(REPLACE "\"rhs\": \"@host@\"" "\"rhs\": \"Linux\"" swapped "${swapped}")
listing(linux "${presets}" linux)
listing(windows "${swapped}" windows)
foreach(kind configure build test)
  names_of("${linux}" ${kind} names)
  if(names MATCHES "msvc")
    string(APPEND failed "\n  Linux lists a Visual Studio ${kind} preset: '${names}'")
  endif()
  names_of("${windows}" ${kind} names)
  if(NOT names STREQUAL "msvc-x86")
    string(APPEND failed "\n  Windows lists the ${kind} presets '${names}', not 'msvc-x86' alone")
  endif()
endforeach()
names_of("${windows}" workflow names)
if(NOT "msvc-x86" IN_LIST names)
  string(APPEND failed "\n  Windows lists no workflow preset msvc-x86, only '${names}'")
endif()

string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${presets}" configurePresets ${i} name)
  if(name STREQUAL "msvc-x86")
    string(JSON platform ERROR_VARIABLE no_platform GET "${presets}" configurePresets ${i}
      architecture value)
    if(NOT platform STREQUAL "Win32")
      string(APPEND failed "\n  msvc-x86 targets '${platform}', not Win32")
    endif()
    string(JSON runtime ERROR_VARIABLE no_runtime GET "${presets}" configurePresets ${i}
      cacheVariables CMAKE_MSVC_RUNTIME_LIBRARY)
    if(NOT runtime STREQUAL "MultiThreaded$<$<CONFIG:Debug>:Debug>")
      string(APPEND failed "\n  msvc-x86 sets the MSVC runtime '${runtime}', not the static one")
    endif()
  endif()
endforeach()

if(failed)
  fail("${PRESETS}:${failed}")
endif()
message(STATUS "${PRESETS}: Linux lists no Visual Studio preset; Windows lists msvc-x86 alone, "
               "for Win32 with the static runtime")
