# Fails unless each host lists only the presets it can build: this Linux host
# none of the Visual Studio ones, and a Windows host nothing but the 32-bit
# Visual Studio build, whose configure preset targets Win32. The Windows host
# is simulated by listing a copy of the presets file with its host conditions
# swapped. Workflow presets cannot carry a condition, so every host lists all
# of them; only the one named for Windows is checked there.
#
# cmake -DSOURCE_DIR=... -DWORK_DIR=... -P check_presets.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${SOURCE_DIR}/CMakePresets.json presets)

# The names of the presets of `kind` that the presets file in `dir` lists.
# (The listing of one kind alone leaves out the presets whose generator this
# CMake cannot run, such as Visual Studio's on Linux; the listing of all does
# not.)
function(listed dir kind out)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${dir} --list-presets=all
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --list-presets=all failed in ${dir}")
  endif()
  set(names "")
  if(listing MATCHES "Available ${kind} presets:\n\n(([ ]+[^\n]*\n)*)")
    string(REGEX MATCHALL "(^|\n)  \"[^\"]+\"" names "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "(^|\n)  \"([^\"]+)\"" "\\2" names "${names}")
  endif()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

set(failed "")
function(expect host kind names expected)
  if(NOT names STREQUAL expected)
    set(failed "${failed}\n  ${host} lists the ${kind} presets '${names}', expected '${expected}'"
      PARENT_SCOPE)
  endif()
endfunction()

foreach(kind configure build test)
  listed(${SOURCE_DIR} ${kind} names)
  if(names MATCHES "msvc")
    set(failed "${failed}\n  Linux lists the Visual Studio ${kind} preset among '${names}'")
  endif()
endforeach()

set(windows ${WORK_DIR}/windows_host)
file(MAKE_DIRECTORY ${windows})
string(REPLACE "\"rhs\": \"Windows\"" "\"rhs\": \"@host@\"" swapped "${presets}")
string(REPLACE "\"rhs\": \"Linux\"" "\"rhs\": \"Windows\"" swapped "${swapped}")
string(REPLACE "\"rhs\": \"@host@\"" "\"rhs\": \"Linux\"" swapped "${swapped}")
file(WRITE ${windows}/CMakePresets.json "${swapped}")
foreach(kind configure build test)
  listed(${windows} ${kind} names)
  expect(Windows ${kind} "${names}" "msvc-x86")
endforeach()
listed(${windows} workflow names)
if(NOT "msvc-x86" IN_LIST names)
  set(failed "${failed}\n  Windows lists no workflow preset msvc-x86 among '${names}'")
endif()

string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${presets}" configurePresets ${i} name)
  if(name STREQUAL "msvc-x86")
    string(JSON platform ERROR_VARIABLE no_platform GET "${presets}" configurePresets ${i}
      architecture value)
    if(NOT platform STREQUAL "Win32")
      set(failed "${failed}\n  msvc-x86 targets '${platform}', not Win32")
    endif()
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "presets listed on the wrong host:${failed}")
endif()
message(STATUS "Linux lists no Visual Studio preset; Windows lists only msvc-x86 (Win32)")
