# Makes anew what the docs give that the code or the build decides, and
# nothing else:
#   - each block between "<!-- generated: NAME -->" and "<!-- end of
#     generated: NAME -->" lines is templates/NAME.md.in, each @VALUE@ in it
#     replaced by its value;
#   - between "<!-- names -->" and "<!-- /names -->", inline or around a
#     code block, the names that the build gives: the download's
#     (point_list_demo-VERSION-win32, or with <version> for any release), the
#     release that code asks for (find_package(point_list VERSION, GIT_TAG
#     vVERSION, point_list >= VERSION), the Debian release (Debian N), the
#     standard that the header needs (C++N or newer, header of C++N), the
#     licence (Licence: NAME), the list's capacity (up to N pointers), the
#     code page of the program's texts (code page N), the GoogleTest
#     release that the tests download (its release N.N.N), how many tests
#     the test presets run at once (N at a time, N in words), the
#     multi-config presets' configuration (RelWithDebInfo and its kin), the
#     MSVC preset's vcpkg triplet (gtest:T, VCPKG_TARGET_TRIPLET=T), and
#     the hosted workflow's release tags (`v*`, `refs/tags/v*`) and its
#     release job's environment (environment `NAME`).
# The prose outside them is the docs' own, and CHANGELOG.md, which is
# history, is never written: its top entry must be this VERSION's, and the
# names spans in it must be the build's already. Each file of the download
# that a doc or that entry names must be one that the build makes, named
# whole.
#
# The values are those that the program VALUES prints (the code's, from the
# tests' oracle), then the build's: VERSION, ZIP_NAME and CMAKE_MINIMUM as
# given, the Debian release of .github/linux-image/Dockerfile's FROM, the
# compilers and standards of tests/compilers.txt, each option()'s default in
# CMakeLists.txt, and the README's example. Every value must be used, and
# every placeholder have one. The names read besides: the list's standard
# from CMakeLists.txt, the licence from LICENSE's first line, the GoogleTest
# release from tests/CMakeLists.txt, the test presets' jobs, the
# multi-config presets' configuration and the MSVC preset's architecture and
# C runtime from CMakePresets.json, the release tags and the environment
# from .github/workflows/ci.yml.
#
# MODE=write rewrites each doc that differs; MODE=check fails, with a
# unified diff, while one does. Both fail, writing nothing, on a fault.
#
# cmake -DVALUES=... -DSOURCE_DIR=... -DVERSION=... -DZIP_NAME=... -DCMAKE_MINIMUM=...
#   -DWORK_DIR=... -DMODE=write|check -P docs/make_docs.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../tests/checks/fail.cmake)

set(docs README.md docs/behaviour.md docs/checks.md docs/windows.md packaging/README.txt.in)
set(regenerate "cmake --build --preset default --target point_list_docs")

file(STRINGS ${SOURCE_DIR}/CHANGELOG.md entries REGEX "^## ")
list(GET entries 0 top)
if(NOT top STREQUAL "## ${VERSION}")
  fail("CHANGELOG.md's top entry is '${top}', not '## ${VERSION}', project(VERSION)'s: add an entry for ${VERSION} at its top; no doc was written")
endif()

# ---- The values ----
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${VALUES} OUTPUT_FILE ${WORK_DIR}/values.cmake RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("${VALUES} failed (${status}); no doc was written")
endif()
set(point_list_values "")
include(${WORK_DIR}/values.cmake)
function(value name)
  set(${name} "${ARGN}" PARENT_SCOPE)
  set(point_list_values ${point_list_values} ${name} PARENT_SCOPE)
endfunction()
value(CMAKE_MINIMUM "${CMAKE_MINIMUM}")
value(ZIP_NAME "${ZIP_NAME}")

file(READ ${SOURCE_DIR}/.github/linux-image/Dockerfile dockerfile)
if(NOT dockerfile MATCHES "\nFROM debian:([0-9]+)")
  fail(".github/linux-image/Dockerfile's image is no debian:N")
endif()
value(DEBIAN ${CMAKE_MATCH_1})

file(STRINGS ${SOURCE_DIR}/tests/compilers.txt compilers_txt)
set(compilers "")
foreach(line IN LISTS compilers_txt)
  if(line MATCHES "^standards (.*)$")
    string(REPLACE " " ";" standards "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^compiler ([^ ]+) ")
    list(APPEND compilers "`${CMAKE_MATCH_1}`")
  elseif(line MATCHES "^m32 (.*)$")
    value(M32_COMPILER ${CMAKE_MATCH_1})
  endif()
endforeach()
list(JOIN compilers ", " joined)
value(GATE_COMPILERS "${joined}")
# "C++11, 14, 17 and 20", for those standards.
function(standards_text out)
  list(POP_BACK ARGN last)
  list(JOIN ARGN ", " text)
  set(${out} "C++${text} and ${last}" PARENT_SCOPE)
endfunction()
standards_text(text ${standards})
value(STANDARDS "${text}")
list(REMOVE_ITEM standards 20)
standards_text(text ${standards})
value(STANDARDS_BELOW_20 "${text}")

file(STRINGS ${SOURCE_DIR}/CMakeLists.txt options REGEX "^option\\(")
foreach(option IN LISTS options)
  if(NOT option MATCHES "^option\\((POINT_LIST_[A-Z_]+) \"[^\"]*\" \\$?{?([A-Z_]+)}?\\)$")
    fail("CMakeLists.txt's ${option} gives no name and a default of ON, OFF or \${VARIABLE}")
  endif()
  value(${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()

file(READ ${SOURCE_DIR}/CMakeLists.txt lists)
if(NOT lists MATCHES "\ntarget_compile_features\\(point_list INTERFACE cxx_std_([0-9]+)\\)")
  fail("CMakeLists.txt gives the list no cxx_std_N of its own")
endif()
set(HEADER_STANDARD ${CMAKE_MATCH_1})
file(STRINGS ${SOURCE_DIR}/LICENSE licence LIMIT_COUNT 1)
if(NOT licence MATCHES "^([A-Za-z0-9.-]+) License$")
  fail("LICENSE's first line names no licence: ${licence}")
endif()
set(LICENCE ${CMAKE_MATCH_1})
file(READ ${SOURCE_DIR}/tests/CMakeLists.txt tests_lists)
if(NOT tests_lists MATCHES "googletest/archive/refs/tags/release-([0-9.]+)\\.tar\\.gz")
  fail("tests/CMakeLists.txt downloads no GoogleTest release-N.N.N")
endif()
set(GTEST_RELEASE ${CMAKE_MATCH_1})
file(READ ${SOURCE_DIR}/CMakePresets.json presets)
string(JSON jobs GET "${presets}" testPresets 0 execution jobs)
set(numbers one two three four five six seven eight nine ten eleven twelve)
list(JOIN numbers "|" any_number)
math(EXPR jobs "${jobs} - 1")
list(GET numbers ${jobs} TEST_JOBS)
# preset(KIND NAME OUT): the preset NAME of KIND, as JSON.
function(preset kind name out)
  string(JSON count LENGTH "${presets}" ${kind})
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON json GET "${presets}" ${kind} ${i})
    string(JSON json_name GET "${json}" name)
    if(json_name STREQUAL name)
      set(${out} "${json}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  fail("CMakePresets.json has no ${kind} ${name}")
endfunction()
preset(buildPresets multi-config json)
string(JSON MULTI_CONFIG GET "${json}" configuration)
# vcpkg's triplet for the MSVC preset: its architecture, and -static where
# it links the C runtime statically.
preset(configurePresets msvc-x86 json)
string(JSON architecture GET "${json}" architecture)
string(JSON runtime GET "${json}" cacheVariables CMAKE_MSVC_RUNTIME_LIBRARY)
string(TOLOWER "${architecture}" architecture)
string(REPLACE "win32" "x86" VCPKG_TRIPLET "${architecture}-windows")
if(NOT runtime MATCHES "DLL")
  string(APPEND VCPKG_TRIPLET "-static")
endif()
file(READ ${SOURCE_DIR}/.github/workflows/ci.yml workflow)
if(NOT workflow MATCHES "\n    tags: \\['([a-z0-9._-]*\\*)'\\]\n")
  fail(".github/workflows/ci.yml's push runs for no tags PATTERN* of one pattern")
endif()
set(TAG_PATTERN ${CMAKE_MATCH_1})
if(NOT workflow MATCHES "\n    environment: ([a-z0-9_-]+)\n")
  fail(".github/workflows/ci.yml gives no job an environment")
endif()
set(ENVIRONMENT ${CMAKE_MATCH_1})

file(READ ${SOURCE_DIR}/tests/checks/consumers/uses_the_list.cpp example)
value(EXAMPLE "${example}")

# show_diff(BEFORE AFTER): a unified diff of the two files, from SOURCE_DIR
# (diffutils, which every Debian system has).
function(show_diff before after)
  execute_process(COMMAND diff -u ${before} ${after} WORKING_DIRECTORY ${SOURCE_DIR})
endfunction()

# ---- The docs made anew ----
set(used "")
set(templates_used "")
# made_anew(TEXT OUT): TEXT, each generated block and each names span made anew.
function(made_anew text out)
  set(made "")
  while(TRUE)
    string(FIND "${text}" "<!-- generated: " start)
    if(start EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${text}" 0 ${start} before)
    string(SUBSTRING "${text}" ${start} -1 text)
    if(NOT text MATCHES "^(<!-- generated: ([a-z-]+) -->\n)")
      fail("${doc}: a generated block's first line is not \"<!-- generated: NAME -->\"")
    endif()
    set(open "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    set(close "<!-- end of generated: ${name} -->\n")
    string(FIND "${text}" "${close}" end)
    if(end EQUAL -1)
      fail("${doc}: the generated block ${name} has no line \"<!-- end of generated: ${name} -->\"")
    endif()
    string(LENGTH "${close}" length)
    math(EXPR end "${end} + ${length}")
    string(SUBSTRING "${text}" ${end} -1 text)
    set(template ${CMAKE_CURRENT_LIST_DIR}/templates/${name}.md.in)
    if(NOT EXISTS ${template})
      fail("${doc}: the generated block ${name} has no template docs/templates/${name}.md.in")
    endif()
    if(name IN_LIST templates_used)
      fail("${doc}: the generated block ${name} is in the docs twice")
    endif()
    list(APPEND templates_used ${name})
    file(READ ${template} content)
    string(REGEX MATCHALL "@[A-Za-z0-9_]+@" placeholders "${content}")
    foreach(placeholder IN LISTS placeholders)
      string(REPLACE "@" "" placeholder ${placeholder})
      if(NOT placeholder IN_LIST point_list_values)
        fail("docs/templates/${name}.md.in gives @${placeholder}@, which has no value")
      endif()
      list(APPEND used ${placeholder})
    endforeach()
    string(CONFIGURE "${content}" content @ONLY)
    string(APPEND made "${before}${open}${content}${close}")
  endwhile()
  string(APPEND made "${text}")
  names_made_anew("${made}" made)
  set(${out} "${made}" PARENT_SCOPE)
  set(used "${used}" PARENT_SCOPE)
  set(templates_used "${templates_used}" PARENT_SCOPE)
endfunction()
# names_made_anew(TEXT OUT): the build's names made anew in each names span of TEXT.
function(names_made_anew text out)
  string(REPLACE "-${VERSION}-" "-<version>-" any_version "${ZIP_NAME}")
  set(made "")
  while(TRUE)
    string(FIND "${text}" "<!-- names -->" start)
    if(start EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${text}" 0 ${start} before)
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "<!-- /names -->" end)
    if(end EQUAL -1)
      fail("${doc}: a \"<!-- names -->\" has no \"<!-- /names -->\" after it")
    endif()
    string(SUBSTRING "${text}" 0 ${end} span)
    string(SUBSTRING "${text}" ${end} -1 text)
    string(REGEX REPLACE "point_list_demo-[0-9]+(\\.[0-9]+)*-win[0-9]+" "${ZIP_NAME}" span "${span}")
    string(REGEX REPLACE "point_list_demo-<version>-win[0-9]+" "${any_version}" span "${span}")
    string(REGEX REPLACE "(find_package\\(point_list |GIT_TAG v|point_list >= )[0-9]+(\\.[0-9]+)*"
      "\\1${VERSION}" span "${span}")
    string(REGEX REPLACE "Debian [0-9]+" "Debian ${DEBIAN}" span "${span}")
    string(REGEX REPLACE "C\\+\\+[0-9]+ or newer" "C++${HEADER_STANDARD} or newer" span "${span}")
    string(REGEX REPLACE "header of C\\+\\+[0-9]+" "header of C++${HEADER_STANDARD}" span "${span}")
    string(REGEX REPLACE "up to [0-9]+ pointers" "up to ${LIST_CAPACITY} pointers" span "${span}")
    string(REGEX REPLACE "code page [0-9]+" "code page ${CODE_PAGE}" span "${span}")
    string(REGEX REPLACE "its release [0-9]+(\\.[0-9]+)*" "its release ${GTEST_RELEASE}" span "${span}")
    string(REGEX REPLACE "(^|[^a-z])(${any_number}) at a time" "\\1${TEST_JOBS} at a time" span "${span}")
    string(REGEX REPLACE "(^|[^A-Za-z])(Debug|Release|RelWithDebInfo|MinSizeRel)([^A-Za-z]|$)"
      "\\1${MULTI_CONFIG}\\3" span "${span}")
    string(REGEX REPLACE "`refs/tags/[a-z0-9._-]*\\*`" "`refs/tags/${TAG_PATTERN}`" span "${span}")
    string(REGEX REPLACE "`[a-z0-9._-]*\\*`" "`${TAG_PATTERN}`" span "${span}")
    string(REGEX REPLACE "environment `[a-z0-9_-]+`" "environment `${ENVIRONMENT}`" span "${span}")
    string(REGEX REPLACE "Licence: [A-Za-z0-9.-]+" "Licence: ${LICENCE}" span "${span}")
    string(REGEX REPLACE "(gtest:|VCPKG_TARGET_TRIPLET=)[a-z0-9-]+" "\\1${VCPKG_TRIPLET}" span
      "${span}")
    string(APPEND made "${before}${span}")
  endwhile()
  string(APPEND made "${text}")
  set(${out} "${made}" PARENT_SCOPE)
endfunction()

# files_named(DOC TEXT): each file of the download that TEXT names is one
# that the build makes, named whole: the zip, its .sha256, its .buildinfo
# record, or the zip's folder and what is in it.
function(files_named doc text)
  string(REGEX MATCHALL "point_list_demo-(<version>|[0-9]+(\\.[0-9]+)*)-win[0-9]+[A-Za-z0-9_./-]*"
    names "${text}")
  foreach(name IN LISTS names)
    string(REGEX REPLACE "^point_list_demo-[^-]+-win[0-9]+" "" tail "${name}")
    string(REGEX REPLACE "\\.+$" "" tail "${tail}")
    if(NOT tail MATCHES "^(|\\.zip|\\.zip\\.sha256|\\.buildinfo|/.*)$")
      fail("${doc} names ${name}, which the build does not make: the download is NAME.zip, with NAME.zip.sha256 and NAME.buildinfo beside it")
    endif()
  endforeach()
endfunction()

file(MAKE_DIRECTORY ${WORK_DIR}/made/docs)
set(stale "")
foreach(doc IN LISTS docs)
  file(READ ${SOURCE_DIR}/${doc} text)
  made_anew("${text}" made)
  files_named(${doc} "${made}")
  file(WRITE ${WORK_DIR}/made/${doc} "${made}")
  if(NOT made STREQUAL text)
    list(APPEND stale ${doc})
  endif()
endforeach()
file(READ ${SOURCE_DIR}/CHANGELOG.md changelog)
string(REGEX MATCH "\n## [^\n]*\n(.*)" top_entry "${changelog}")
string(FIND "${CMAKE_MATCH_1}" "\n## " end)
string(SUBSTRING "${CMAKE_MATCH_1}" 0 ${end} top_entry)
files_named("CHANGELOG.md's top entry" "${top_entry}")
names_made_anew("${top_entry}" top_entry_made)
if(NOT top_entry_made STREQUAL top_entry)
  file(WRITE ${WORK_DIR}/top_entry "${top_entry}")
  file(WRITE ${WORK_DIR}/top_entry_made "${top_entry_made}")
  show_diff(${WORK_DIR}/top_entry ${WORK_DIR}/top_entry_made)
  fail("CHANGELOG.md's top entry gives names that are not the build's (- as it is, + as the build gives them); it is history, which nothing writes: mend it by hand")
endif()
foreach(name IN LISTS point_list_values)
  if(NOT name IN_LIST used AND NOT name MATCHES "^(ZIP_NAME|DEBIAN)$")
    fail("the value ${name} is in no template of docs/templates/: add it where the docs give it")
  endif()
endforeach()
file(GLOB templates RELATIVE ${CMAKE_CURRENT_LIST_DIR}/templates ${CMAKE_CURRENT_LIST_DIR}/templates/*)
foreach(template IN LISTS templates)
  string(REGEX REPLACE "\\.md\\.in$" "" name ${template})
  if(NOT name IN_LIST templates_used)
    fail("docs/templates/${template} is the block of no doc")
  endif()
endforeach()

if(NOT stale)
  message(STATUS "the docs are up to date: ${docs}")
  return()
endif()
if(MODE STREQUAL "write")
  foreach(doc IN LISTS stale)
    file(COPY_FILE ${WORK_DIR}/made/${doc} ${SOURCE_DIR}/${doc})
    message(STATUS "${doc}: rewritten")
  endforeach()
  return()
endif()
foreach(doc IN LISTS stale)
  show_diff(${doc} ${WORK_DIR}/made/${doc})
endforeach()
list(JOIN stale ", " stale)
fail("out of date, - as committed, + as the code and the build make it: ${stale}; ${regenerate} rewrites them")
