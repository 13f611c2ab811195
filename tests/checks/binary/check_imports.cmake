# Fails unless the program FILE loads what its toolchain's build may load,
# and nothing else, as the dump of TOOL shows it. Each toolchain's rules,
# names compared whole:
#
#   readelf  (readelf -d; Linux)       libc.so.6 alone
#   objdump  (objdump -p; MinGW)       KERNEL32.dll and msvcrt.dll alone; a
#                                      32-bit x86 console program
#   dumpbin  (dumpbin /headers         KERNEL32.dll alone (the C runtime is
#            /dependents; MSVC)        linked in); a 32-bit x86 console
#                                      program
#
# With TEXT, a text for the program's users (the zip's README.txt) must
# name exactly the libraries that the program imports (each a word that
# ends in .dll or holds .so).
#
# Each broken rule fails with a message of its own.
#
# cmake -DTOOL=readelf|objdump|dumpbin -DFILE=PROGRAM -DDUMP=TOOL_PROGRAM
#       [-DTEXT=README.txt] -P check_imports.cmake
# DUMP_FILE names a dump saved beforehand, in place of DUMP, for the check's
# own samples; FILE then only names it in the messages.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)

# Per tool: its arguments, the pattern of one imported library (its name in
# group 1), the libraries allowed, and what else the dump must or must not
# show.
if(TOOL STREQUAL "readelf")
  set(arguments -d)
  set(library "\\(NEEDED\\)[^[]*\\[([^]]+)\\]")
  set(allowed "^libc\\.so\\.6$")
elseif(TOOL STREQUAL "objdump")
  set(arguments -p)
  set(library "DLL Name: ([A-Za-z0-9_.-]+)")
  set(allowed "^(KERNEL32|msvcrt)\\.dll$")
  set(x86 "file format pei-i386\n")
  set(console "Subsystem[ \t]+00000003[ \t]+\\(Windows CUI\\)")
elseif(TOOL STREQUAL "dumpbin")
  set(arguments /headers /dependents)
  set(library "\n    ([A-Za-z0-9_.-]+\\.[Dd][Ll][Ll])")
  set(allowed "^KERNEL32\\.dll$")
  set(x86 "14C machine \\(x86\\)")
  set(console "[ \t]3 subsystem \\(Windows CUI\\)")
else()
  fail("TOOL must be readelf, objdump or dumpbin, not '${TOOL}'")
endif()

if(DEFINED DUMP_FILE)
  file(READ ${DUMP_FILE} dump)
else()
  execute_process(COMMAND ${DUMP} ${arguments} ${FILE} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("${DUMP} failed on ${FILE}: ${status}")
  endif()
endif()

if(x86 AND NOT dump MATCHES "${x86}")
  fail("${FILE} is not a 32-bit x86 program: nothing in its dump matches '${x86}'")
endif()
if(console AND NOT dump MATCHES "${console}")
  fail("${FILE} is not a console program: nothing in its dump matches '${console}'")
endif()

string(REGEX MATCHALL "${library}" lines "${dump}")
if(NOT lines)
  fail("no imported library found in ${FILE}: nothing in its dump matches '${library}'")
endif()
set(imported "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "${library}" unused "${line}")
  set(name "${CMAKE_MATCH_1}")
  message(STATUS "imports ${name}")
  if(NOT name MATCHES "${allowed}")
    fail("${FILE} imports ${name}, which is not allowed")
  endif()
  list(APPEND imported ${name})
endforeach()

if(DEFINED TEXT)
  file(READ ${TEXT} text)
  string(REGEX MATCHALL "[A-Za-z0-9_+-]+(\\.[Dd][Ll][Ll]|\\.so[.0-9]*)" named "${text}")
  list(REMOVE_DUPLICATES named)
  foreach(name IN LISTS named)
    if(NOT name IN_LIST imported)
      fail("${TEXT} names ${name}, which ${FILE} does not import")
    endif()
  endforeach()
  foreach(name IN LISTS imported)
    if(NOT name IN_LIST named)
      fail("${FILE} imports ${name}, which ${TEXT} does not name")
    endif()
  endforeach()
endif()
message(STATUS "${FILE} loads what ${TOOL}'s rules allow, and nothing else")
