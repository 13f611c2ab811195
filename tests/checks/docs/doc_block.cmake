# Writes to OUT the one fenced block of the Markdown file DOC whose info
# string is BLOCK ("sh tests": the language, then the block's name), as it
# stands, with each placeholder of SUBSTITUTE ("DIR=/tmp/x;REPOSITORY=..."),
# a whole word, replaced by its value. Fails, naming DOC, unless there is exactly one such
# block and it uses every placeholder given: what a user copies is what runs.
#
# cmake -DDOC=README.md "-DBLOCK=sh tests" -DOUT=... [-DSUBSTITUTE=...] -P doc_block.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)

file(READ ${DOC} doc)
# Semicolons, which code holds and CMake's lists split at, stand aside.
string(ASCII 1 semicolon)
string(REPLACE ";" "${semicolon}" doc "${doc}")
string(REGEX MATCHALL "\n```${BLOCK}\n[^`]*```\n" blocks "${doc}")
list(LENGTH blocks count)
if(NOT count EQUAL 1)
  fail("${DOC} has ${count} blocks of ```${BLOCK}, not one")
endif()
string(REGEX REPLACE "^\n```${BLOCK}\n(.*)```\n$" "\\1" block "${blocks}")
string(REPLACE "${semicolon}" ";" block "${block}")
foreach(pair IN LISTS SUBSTITUTE)
  string(FIND "${pair}" "=" at)
  string(SUBSTRING "${pair}" 0 ${at} placeholder)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${pair}" ${at} -1 value)
  # A placeholder is a whole word: REPOSITORY, not the end of GIT_REPOSITORY.
  set(word "(^|[^A-Za-z0-9_])${placeholder}([^A-Za-z0-9_]|$)")
  if(NOT block MATCHES "${word}")
    fail("${DOC}'s block ```${BLOCK} has no placeholder ${placeholder}")
  endif()
  string(REGEX REPLACE "${word}" "\\1${value}\\2" block "${block}")
endforeach()
file(WRITE ${OUT} "${block}")
