# Fails unless every test and gate that docs/checks.md (DOC) names exists:
#   - each name in backticks of a row's "held by" cell that has a dot, such
#     as `point_list_zip.program_runs` or `PointTest.*` (a * stands for any
#     text), must name a test of this build, listed by CTEST -N from BUILD_DIR
#     (configuration CONFIG), where the row's "runs in" cell says that it
#     runs here: in a test preset of PRESETS whose configure preset is
#     PRESET, named in backticks or within words that DOC defines ('"The
#     Linux suites" are ...: `default`, ...'). A cell of groups split by "; "
#     pairs each with the "runs in" group of its place. And a test of this
#     build that a row names must run here by its "runs in" cell;
#   - each `gate NAME` must be a gate that RUN --list prints;
#   - each test named "`NAME` (needs TOOL)" must carry TOOL's label here
#     (pkg_config for pkg-config), by which the suite skips it, or fails it
#     under CI=true, where TOOL is missing (ctest --show-only=json-v1);
#   - the sentence '"Every suite" is each test preset: ...' names every
#     shown test preset of PRESETS, and no other, and each of DOC's other
#     words for suites names shown test presets;
#   - each "runs in" cell must name only test presets of PRESETS (the
#     shown ones, each in backticks) and those words, and a row that names
#     a test must name where it runs.
# A table in which it finds no name, or a list of no test or gate, fails.
# And in the README and the other pages of docs/:
#   - each test name in backticks (`point_list_x.y`, `XTest.y`, with a * for
#     any text) is one of the table's, which is held above to where each
#     runs;
#   - with MAKE_PROGRAM, a Ninja build's, each `point_list_NAME` in
#     backticks is a target of BUILD_DIR, or the package point_list;
#   - in DOC too, each gate `NAME` is a gate of RUN, and each path of this
#     tree in backticks (`bench/startup.sh`) is a file or folder of it.
#
# The listing runs in WORK_DIR, on copies of BUILD_DIR's test files, so that
# it leaves the run of the suite around it alone: the LastTest.log that ctest
# writes where it runs, and the commands of CTestCustom.cmake.
#
# cmake -DDOC=docs/checks.md -DCTEST=ctest -DBUILD_DIR=... -DCONFIG=...
#       -DPRESET=default -DBASH=bash -DRUN=.ci/run -DPRESETS=CMakePresets.json
#       -DWORK_DIR=... -P check_doc_names.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)

# The test files that ctest reads, from the top one down by their subdirs().
file(REMOVE_RECURSE ${WORK_DIR})
set(dirs .)
while(dirs)
  list(POP_FRONT dirs dir)
  if(NOT EXISTS ${BUILD_DIR}/${dir}/CTestTestfile.cmake)
    continue()  # a folder without tests, which ctest passes over too
  endif()
  file(READ ${BUILD_DIR}/${dir}/CTestTestfile.cmake testfile)
  file(WRITE ${WORK_DIR}/${dir}/CTestTestfile.cmake "${testfile}")
  string(REGEX MATCHALL "\nsubdirs\\(\"[^\"]+\"\\)" subdirs "${testfile}")
  foreach(subdir IN LISTS subdirs)
    string(REGEX REPLACE "^\nsubdirs\\(\"(.*)\"\\)$" "\\1" subdir "${subdir}")
    if(NOT IS_ABSOLUTE ${subdir})
      list(APPEND dirs ${dir}/${subdir})
    endif()
  endforeach()
endwhile()
execute_process(COMMAND ${CTEST} -N -C ${CONFIG} WORKING_DIRECTORY ${WORK_DIR}
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" tests "${listing}")
list(TRANSFORM tests REPLACE "^Test +#[0-9]+: " "")
execute_process(COMMAND ${BASH} ${RUN} --list OUTPUT_VARIABLE gates RESULT_VARIABLE gates_status)
string(REGEX MATCHALL "[^\n]+" gates "${gates}")
execute_process(COMMAND ${CTEST} --show-only=json-v1 -C ${CONFIG} WORKING_DIRECTORY ${WORK_DIR}
  OUTPUT_VARIABLE listed_json)
# Each test's properties, as JSON, in properties_NAME, read once.
string(JSON count LENGTH "${listed_json}" tests)
math(EXPR last_test "${count} - 1")
foreach(t RANGE ${last_test})
  string(JSON test_name GET "${listed_json}" tests ${t} name)
  string(JSON "properties_${test_name}" ERROR_VARIABLE none GET "${listed_json}" tests ${t}
    properties)
endforeach()
if(NOT status EQUAL 0 OR NOT tests OR NOT gates_status EQUAL 0 OR NOT gates)
  fail("no tests listed in ${BUILD_DIR}, or no gates by ${RUN} --list")
endif()

# The suites a row may name: every test preset shown; and this build's, the
# one whose configure preset made it.
file(READ ${PRESETS} presets)
shown_presets("${presets}" testPresets shown)
set(suites "")
set(here_suites "")
foreach(i IN LISTS shown)
  string(JSON suite GET "${presets}" testPresets ${i} name)
  string(JSON made_by ERROR_VARIABLE none GET "${presets}" testPresets ${i} configurePreset)
  list(APPEND suites ${suite})
  if(made_by STREQUAL PRESET)
    list(APPEND here_suites ${suite})
  endif()
endforeach()
if(NOT here_suites)
  fail("no test preset of ${PRESETS} runs the build of the configure preset '${PRESET}'")
endif()

# The doc's words for suites, each a sentence '"WORDS" is|are ...: `a`, `b`
# and `c`.': each one's lower-case words in `words`, its suites in
# suites_of_WORDS, its blanks made _.
file(READ ${DOC} whole_doc)
string(REPLACE "\n" " " whole_doc "${whole_doc}")
string(REGEX MATCHALL "\"[A-Za-z ]+\" (is|are) [^:.]*: [^.]*\." definitions "${whole_doc}")
set(words "")
foreach(definition IN LISTS definitions)
  string(REGEX MATCH "^\"([A-Za-z ]+)\"" phrase "${definition}")
  string(TOLOWER "${CMAKE_MATCH_1}" phrase)
  string(REGEX MATCHALL "`[^`]+`" named "${definition}")
  list(TRANSFORM named REPLACE "`" "")
  if(NOT named)
    fail("${DOC} says what \"${phrase}\" is, but names no test preset in backticks there")
  endif()
  foreach(suite IN LISTS named)
    if(NOT suite IN_LIST suites)
      fail("${DOC} says \"${phrase}\" holds ${suite}, which is no test preset")
    endif()
  endforeach()
  list(APPEND words "${phrase}")
  string(REPLACE " " "_" key "${phrase}")
  set(suites_of_${key} ${named})
endforeach()
set(every ${suites_of_every_suite})
list(SORT every)
set(sorted_suites ${suites})
list(SORT sorted_suites)
if(NOT every STREQUAL sorted_suites)
  fail("${DOC} says \"every suite\" is '${every}', but the test presets are ${sorted_suites}")
endif()
# runs_here(WHERE OUT): whether the "runs in" text WHERE names a suite of
# this build, in backticks or within the doc's words.
function(runs_here where out)
  string(TOLOWER "${where}" lower)
  set(here FALSE)
  foreach(suite IN LISTS here_suites)
    string(FIND "${where}" "`${suite}`" at)
    if(NOT at EQUAL -1)
      set(here TRUE)
    endif()
    foreach(phrase IN LISTS words)
      string(FIND "${lower}" "${phrase}" at)
      string(REPLACE " " "_" key "${phrase}")
      if(NOT at EQUAL -1 AND suite IN_LIST suites_of_${key})
        set(here TRUE)
      endif()
    endforeach()
  endforeach()
  set(${out} ${here} PARENT_SCOPE)
endfunction()

# The table's rows, each a line; semicolons, which the cells hold and
# CMake's lists split at, stand aside.
file(READ ${DOC} doc)
# Its section of guarantees alone, up to the next section; the page's other
# tables hold no guarantee.
string(FIND "${doc}" "\n## The guarantees\n" start)
if(start EQUAL -1)
  fail("${DOC} has no section \"## The guarantees\"")
endif()
string(SUBSTRING "${doc}" ${start} -1 doc)
string(REGEX REPLACE "^(\n## The guarantees\n([^#]|#[^#]|##[^ ])*).*$" "\\1" doc "${doc}")
string(ASCII 1 semicolon)
string(REPLACE ";" "${semicolon}" doc "${doc}")
string(REGEX MATCHALL "\n\\| [^\n]* \\|" rows "${doc}")
# glob_pattern(NAME OUT): the regular expression of NAME, whose * stands for
# any text.
function(glob_pattern name out)
  string(REGEX REPLACE "([.+?()/])" "\\\\\\1" pattern "${name}")
  string(REPLACE "*" ".*" pattern "${pattern}")
  set(${out} "${pattern}" PARENT_SCOPE)
endfunction()
# tests_matching(NAME OUT): the tests of this build that NAME stands for.
function(tests_matching name out)
  glob_pattern("${name}" pattern)
  set(matching ${tests})
  list(FILTER matching INCLUDE REGEX "^${pattern}( |$)")
  set(${out} "${matching}" PARENT_SCOPE)
endfunction()
# tests_named(NAMES): each backticked test name of NAMES (a * for any text)
# that no test of this build is, added to `wrong`, and counted in `checked`.
function(tests_named names)
  string(REGEX MATCHALL "`[A-Za-z_/]+\\.[A-Za-z0-9_.*/-]+`" names "${names}")
  foreach(name IN LISTS names)
    math(EXPR checked "${checked} + 1")
    string(REGEX REPLACE "^`(.*)`$" "\\1" name "${name}")
    tests_matching("${name}" matching)
    if(NOT matching)
      string(APPEND wrong "\n  ${name}, which no test of this build is")
    endif()
  endforeach()
  set(wrong "${wrong}" PARENT_SCOPE)
  set(checked ${checked} PARENT_SCOPE)
endfunction()

# tests_not_here(NAMES WHERE): each backticked test name of NAMES that
# stands for a test of this build, though the row says it runs in WHERE
# alone, added to `wrong`.
function(tests_not_here names where)
  string(REGEX MATCHALL "`[A-Za-z_/]+\\.[A-Za-z0-9_.*/-]+`" names "${names}")
  foreach(name IN LISTS names)
    string(REGEX REPLACE "^`(.*)`$" "\\1" name "${name}")
    tests_matching("${name}" matching)
    if(matching)
      string(APPEND wrong "\n  ${name}, which runs here too, not in '${where}' alone")
    endif()
  endforeach()
  set(wrong "${wrong}" PARENT_SCOPE)
endfunction()

set(wrong "")
set(checked 0)
set(table_names "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\n\\| (.*)\\|$" "\\1" row "${row}")
  string(REPLACE " | " ";" cells "${row}")
  list(TRANSFORM cells STRIP)
  list(LENGTH cells count)
  if(NOT count EQUAL 3)
    fail("${DOC} has a row of ${count} cells, not 3: ${row}")
  endif()
  list(GET cells 1 held_by)
  list(GET cells 2 runs_in)
  if(runs_in STREQUAL "runs in")
    continue()  # the table's header
  endif()
  # Where it runs: suites and those words alone.
  string(REGEX MATCHALL "`[^`]*`" named_suites "${runs_in}")
  foreach(suite IN LISTS named_suites)
    string(REGEX REPLACE "`(.*)`" "\\1" suite "${suite}")
    if(NOT suite IN_LIST suites)
      string(APPEND wrong "\n  the suite ${suite}, which is no test preset")
    endif()
  endforeach()
  string(TOLOWER "${runs_in}" rest)
  foreach(phrase IN LISTS words)
    string(REPLACE "${phrase}" "" rest "${rest}")
  endforeach()
  string(REGEX REPLACE "`[^`]*`|[,${semicolon} ]" "" rest "${rest}")
  if(NOT rest STREQUAL "")
    string(APPEND wrong "\n  '${runs_in}', which is no suite: a test preset in backticks, or words that ${DOC} defines as '\"WORDS\" are ...: `PRESET`, ...'")
  endif()
  if(runs_in STREQUAL "" AND held_by MATCHES "`[A-Za-z_/]+\\.[^`]*`")
    string(APPEND wrong "\n  ${held_by}, which runs nowhere it says")
  endif()
  string(REGEX MATCHALL "`gate [a-z-]+`" named_gates "${held_by}")
  foreach(gate IN LISTS named_gates)
    string(REGEX REPLACE "`gate (.*)`" "\\1" gate "${gate}")
    math(EXPR checked "${checked} + 1")
    if(NOT gate IN_LIST gates)
      string(APPEND wrong "\n  gate ${gate}, which .ci/run --list does not print")
    endif()
  endforeach()
  string(REGEX MATCHALL "`[A-Za-z_/]+\\.[A-Za-z0-9_.*/-]+`" row_names "${held_by}")
  list(APPEND table_names ${row_names})
  # Each need it gives, a label of each test of that name here.
  string(REGEX MATCHALL "`[^`]+` \\(needs [a-z0-9-]+\\)" needs "${held_by}")
  foreach(need IN LISTS needs)
    string(REGEX REPLACE "^`([^`]+)` \\(needs ([a-z0-9-]+)\\)$" "\\1;\\2" need "${need}")
    list(GET need 0 name)
    list(GET need 1 tool)
    string(REPLACE "-" "_" label ${tool})
    math(EXPR checked "${checked} + 1")
    if(DEFINED "properties_${name}" AND
        NOT "${properties_${name}}" MATCHES "\"LABELS\"[^]]*\"${label}\"")
      string(APPEND wrong "\n  ${name}, which needs ${tool} but has no label ${label} here")
    endif()
  endforeach()
  # Each group of names with the places it runs in.
  string(REPLACE "${semicolon} " ";" held_groups "${held_by}")
  string(REPLACE "${semicolon} " ";" place_groups "${runs_in}")
  list(LENGTH held_groups groups)
  list(LENGTH place_groups places)
  math(EXPR last "${groups} - 1")
  foreach(i RANGE ${last})
    list(GET held_groups ${i} names)
    set(where "${runs_in}")
    if(groups EQUAL places)
      list(GET place_groups ${i} where)
    endif()
    runs_here("${where}" here)
    if(here)
      tests_named("${names}")
    else()
      tests_not_here("${names}" "${where}")
    endif()
  endforeach()
endforeach()
if(checked EQUAL 0)
  fail("${DOC} names no test and no gate")
endif()

# a_match(NAME NAMES OUT): whether NAME, or a name of NAMES, with * for any
# text, stands for the other.
function(a_match name names out)
  set(found FALSE)
  foreach(other IN LISTS names)
    foreach(pair "${name};${other}" "${other};${name}")
      list(GET pair 0 wild)
      list(GET pair 1 plain)
      glob_pattern("${wild}" pattern)
      if(plain MATCHES "^${pattern}$")
        set(found TRUE)
      endif()
    endforeach()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
list(TRANSFORM table_names REPLACE "^`(.*)`$" "\\1")
if(MAKE_PROGRAM)
  execute_process(COMMAND ${MAKE_PROGRAM} -C ${BUILD_DIR} -t targets all OUTPUT_VARIABLE targets)
  string(REGEX MATCHALL "(^|\n)point_list[a-z_]*:" targets "${targets}")
  list(TRANSFORM targets REPLACE "^\n?(.*):$" "\\1")
endif()
get_filename_component(docs_dir ${DOC} DIRECTORY)
file(GLOB pages ${docs_dir}/*.md)
foreach(page IN LISTS pages ITEMS ${docs_dir}/../README.md)
  file(READ ${page} text)
  get_filename_component(page_name ${page} NAME)
  # Each gate `NAME` is one of RUN's, and each path in backticks of this
  # tree, such as `bench/startup.sh`, a file or folder of it: not those of
  # a build, an install or a forge, and no pattern.
  string(REGEX MATCHALL "gate `[a-z-]+`" named "${text}")
  list(TRANSFORM named REPLACE "^gate `(.*)`$" "\\1")
  foreach(gate IN LISTS named)
    if(NOT gate IN_LIST gates)
      string(APPEND wrong "\n  ${page_name} names gate ${gate}, which .ci/run --list does not print")
    endif()
  endforeach()
  string(REGEX MATCHALL "`[.A-Za-z_][A-Za-z0-9_.-]*/[^`* <>]*`" named "${text}")
  list(TRANSFORM named REPLACE "`" "")
  list(FILTER named EXCLUDE REGEX "^(DIR|build|refs|commits)/")
  list(REMOVE_DUPLICATES named)
  foreach(path IN LISTS named)
    if(NOT EXISTS ${docs_dir}/../${path})
      string(APPEND wrong "\n  ${page_name} names ${path}, which is no file of this tree")
    endif()
  endforeach()
  if(page STREQUAL DOC)
    continue()
  endif()
  string(REGEX MATCHALL "`(point_list_[a-z_]+|[A-Z][A-Za-z]*Test)\\.[A-Za-z0-9_.*-]+`" named "${text}")
  foreach(name IN LISTS named)
    string(REGEX REPLACE "^`(.*)`$" "\\1" name "${name}")
    a_match("${name}" "${table_names}" found)
    if(NOT found)
      string(APPEND wrong "\n  ${page_name} names the test ${name}, which the table does not")
    endif()
  endforeach()
  string(REGEX MATCHALL "`point_list(_[a-z_]+)?`" named "${text}")
  foreach(name IN LISTS named)
    string(REGEX REPLACE "^`(.*)`$" "\\1" name "${name}")
    if(MAKE_PROGRAM AND NOT name STREQUAL "point_list" AND NOT name IN_LIST targets)
      string(APPEND wrong "\n  ${page_name} names the target ${name}, which this build has not")
    endif()
  endforeach()
endforeach()
if(wrong)
  fail("${DOC} names what does not exist here:${wrong}")
endif()
message(STATUS "${DOC}: the ${checked} tests and gates it names exist")
