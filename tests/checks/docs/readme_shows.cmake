# Fails unless the Markdown file DOC shows the file CODE as it stands, whole,
# as one fenced block of the language LANGUAGE: the code a reader copies is
# the code that the tests build and run.
#
# cmake -DDOC=README.md -DCODE=example.cpp -DLANGUAGE=cpp -P readme_shows.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)

file(READ ${DOC} doc)
file(READ ${CODE} code)
if(code STREQUAL "")
  fail("${CODE} is empty")
endif()
string(FIND "${doc}" "\n```${LANGUAGE}\n${code}```\n" at)
if(at EQUAL -1)
  fail("${DOC} does not show ${CODE} as it stands, as a block of ${LANGUAGE}")
endif()
message(STATUS "${DOC} shows ${CODE}")
