# Checks the bytes a Windows build of point_list_demo writes to a file: 23
# lines, each ending in CR LF; 138 bytes when the target on the first line
# removes a point, (1,2) to (5,6), else 129; and every line as the run for
# that target must write it, the Korean texts as their code page 949 bytes.
# Fails at the first rule broken, with a message of its own.
#
# With PROGRAM, runs it first (through EMULATOR when that is given), with
# stdout sent to OUTPUT, and also requires exit status 0; without it, checks
# the OUTPUT there is.
#
# cmake [-DPROGRAM=point_list_demo.exe [-DEMULATOR=wine]] -DOUTPUT=FILE
#       -P check_windows_run.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fail.cmake)

if(DEFINED PROGRAM)
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
  if(NOT status STREQUAL "0")
    fail("${PROGRAM} exited with ${status}, not 0")
  endif()
endif()

# The file as a list of bytes, each two hex digits.
file(READ ${OUTPUT} hex HEX)
string(REGEX MATCHALL ".." bytes "${hex}")
list(LENGTH bytes size)

# Its lines, in hex, without their line ends. Each starts with ":", so that
# an empty line is an element of the list too.
set(lines "")
set(line "")
set(previous "")
foreach(byte IN LISTS bytes)
  if(byte STREQUAL "0a")
    list(LENGTH lines n)
    math(EXPR n "${n} + 1")
    if(NOT previous STREQUAL "0d")
      fail("line ${n} of ${OUTPUT} ends in LF alone, not CR LF")
    endif()
    string(REGEX REPLACE "0d$" "" line "${line}")
    list(APPEND lines ":${line}")
    set(line "")
  else()
    string(APPEND line ${byte})
  endif()
  set(previous ${byte})
endforeach()
if(NOT line STREQUAL "")
  fail("${OUTPUT} ends in a line without a line end")
endif()
list(LENGTH lines line_count)
if(NOT line_count EQUAL 23)
  fail("${OUTPUT} holds ${line_count} lines, not 23")
endif()

list(GET lines 0 first)
string(HEX "srand() " label)
if(NOT first MATCHES "^:${label}3([1-7])203([1-7])$")
  fail("the first line of ${OUTPUT} is not srand() X Y with X and Y in 1 to 7")
endif()
set(x ${CMAKE_MATCH_1})
set(y ${CMAKE_MATCH_2})
math(EXPR next "${x} + 1")
if(x LESS_EQUAL 5 AND y EQUAL next)
  set(removes TRUE)
  set(expected_size 138)
else()
  set(removes FALSE)
  set(expected_size 129)
endif()
if(NOT size EQUAL expected_size)
  fail("${OUTPUT} holds ${size} bytes, not ${expected_size} as a run for the target (${x},${y}) must")
endif()

# The run for (x,y), line by line. "데이터 수:" (number of data items) and
# "삭제완료 : " (deletion complete) in code page 949:
set(count_label b5a5c0ccc5cd20bcf63a)
set(removed_label bbe8c1a6bfcfb7e1203a20)
function(text out)
  string(HEX "${ARGN}" hex_text)
  set(${out} ${hex_text} PARENT_SCOPE)
endfunction()
text(target_line "srand() ${x} ${y}")
set(expected :${target_line} : : :${count_label}35 :)
set(kept "")
foreach(i RANGE 1 5)
  math(EXPR j "${i} + 1")
  text(point "(${i},${j})")
  list(APPEND expected :${point})
  if(NOT (i EQUAL x AND j EQUAL y))
    list(APPEND kept :${point})
  endif()
endforeach()
list(APPEND expected : :)
if(removes)
  text(coordinates "${x} ${y}")
  list(APPEND expected :${removed_label}${coordinates})
endif()
list(LENGTH kept kept_count)
text(kept_digit "${kept_count}")
list(APPEND expected : : :${count_label}${kept_digit} : ${kept} : :)

foreach(n RANGE 22)
  list(GET lines ${n} actual)
  list(GET expected ${n} wanted)
  if(NOT actual STREQUAL wanted)
    math(EXPR number "${n} + 1")
    string(SUBSTRING "${actual}" 1 -1 actual)
    string(SUBSTRING "${wanted}" 1 -1 wanted)
    fail("line ${number} of ${OUTPUT} is '${actual}' in hex, not '${wanted}' as the run for (${x},${y}) writes it")
  endif()
endforeach()
message(STATUS "${OUTPUT}: the ${size}-byte run for the target (${x},${y})")
