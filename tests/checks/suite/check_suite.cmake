# Fails unless this suite's build is what its configure preset says it is.
# PROBE (what_it_was_built_as, run under EMULATOR where one is given) prints
# what the compiler saw; it must be, each as CMake configured it:
#   - the compiler COMPILER_ID and, for GCC and Clang, its version
#     COMPILER_VERSION;
#   - C++20, the suite's standard;
#   - AddressSanitizer in exactly when SANITIZE is ON;
#   - optimised exactly when the configuration CONFIG is a release one;
#   - pointers of POINTER_BYTES.
# Where the build was made by a preset (PRESET, from the presets' own
# ${presetName}), its name as `cmake --list-presets` lists it in SOURCE_DIR
# must say the same: "AddressSanitizer" exactly when SANITIZE is ON,
# "clang++" only for Clang, "32-bit" exactly when pointers are 4 bytes.
#
# cmake -DPROBE=... [-DEMULATOR=...] -DSOURCE_DIR=... [-DPRESET=default]
#       -DCOMPILER_ID=GNU -DCOMPILER_VERSION=12.2.0 -DSANITIZE=OFF -DCONFIG=...
#       -DPOINTER_BYTES=8 -P check_suite.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)

execute_process(COMMAND ${EMULATOR} ${PROBE} OUTPUT_VARIABLE saw RESULT_VARIABLE status)
string(REPLACE "\r" "" saw "${saw}")
if(NOT status EQUAL 0 OR NOT saw MATCHES "compiler=([^\n]+)\nstandard=([0-9]+)\naddress_sanitizer=([01])\noptimised=([01])\npointer_bits=([0-9]+)\n")
  fail("${PROBE} does not say what it was built as: ${saw}")
endif()
set(compiler ${CMAKE_MATCH_1})
set(standard ${CMAKE_MATCH_2})
set(sanitized ${CMAKE_MATCH_3})
set(optimised ${CMAKE_MATCH_4})
set(bits ${CMAKE_MATCH_5})

set(wrong "")
set(expected_compiler ${COMPILER_ID})
if(COMPILER_ID MATCHES "^(GNU|Clang)$")
  string(APPEND expected_compiler " ${COMPILER_VERSION}")
endif()
if(NOT compiler MATCHES "^${expected_compiler}( |$)")
  string(APPEND wrong "\n  it was built by ${compiler}, not ${expected_compiler}")
endif()
if(NOT standard STREQUAL "202002")
  string(APPEND wrong "\n  it was built at __cplusplus ${standard}, not C++20's 202002")
endif()
set(asked_sanitized 0)
if(SANITIZE)
  set(asked_sanitized 1)
endif()
if(NOT sanitized EQUAL asked_sanitized)
  string(APPEND wrong "\n  AddressSanitizer is ${sanitized} (1 for in), though POINT_LIST_SANITIZE is ${SANITIZE}")
endif()
set(release 0)
if(CONFIG MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(release 1)
endif()
if(NOT optimised EQUAL release)
  string(APPEND wrong "\n  it is optimised: ${optimised} (1 for yes), in the configuration ${CONFIG}")
endif()
math(EXPR asked_bits "${POINTER_BYTES} * 8")
if(NOT bits EQUAL asked_bits)
  string(APPEND wrong "\n  its pointers are ${bits}-bit, not ${asked_bits}-bit")
endif()

if(PRESET)
  execute_process(COMMAND ${CMAKE_COMMAND} --list-presets=configure WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE listing)
  if(NOT listing MATCHES "\n  \"${PRESET}\" +- ([^\n]+)")
    fail("cmake --list-presets lists no configure preset ${PRESET}")
  endif()
  set(said "${CMAKE_MATCH_1}")
  foreach(rule IN ITEMS "AddressSanitizer;sanitized;1" "32-bit;bits;32")
    list(POP_FRONT rule words what value)
    string(FIND "${said}" "${words}" at)
    set(says TRUE)
    if(at EQUAL -1)
      set(says FALSE)
    endif()
    set(is FALSE)
    if(${what} EQUAL ${value})
      set(is TRUE)
    endif()
    if(NOT says STREQUAL is)
      string(APPEND wrong "\n  the preset ${PRESET} says '${said}', but ${what} is ${${what}}")
    endif()
  endforeach()
  if(said MATCHES "clang\\+\\+" AND NOT compiler MATCHES "^Clang ")
    string(APPEND wrong "\n  the preset ${PRESET} says '${said}', but ${compiler} built it")
  endif()
endif()
if(wrong)
  fail("this suite's build is not what it was made to be:${wrong}")
endif()
message(STATUS "this suite was built by ${compiler}, at C++20, AddressSanitizer ${sanitized}, "
  "optimised ${optimised}, ${bits}-bit, as ${PRESET} says")
