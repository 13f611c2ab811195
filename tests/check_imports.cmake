# Fails unless every library that FILE imports matches ALLOWED, the dump
# matches REQUIRE where that is given, and nothing in it matches FORBID where
# that is given. DUMP (with DUMP_ARGS) lists what the
# file imports; LINE picks out one imported library, its name in group 1.
execute_process(COMMAND ${DUMP} ${DUMP_ARGS} ${FILE}
  OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${DUMP} failed on ${FILE}")
endif()

if(DEFINED REQUIRE AND NOT dump MATCHES "${REQUIRE}")
  message(FATAL_ERROR "${FILE} does not match '${REQUIRE}':\n${dump}")
endif()

if(DEFINED FORBID AND dump MATCHES "${FORBID}")
  message(FATAL_ERROR "${FILE} matches the forbidden '${FORBID}' at '${CMAKE_MATCH_0}'")
endif()

string(REGEX MATCHALL "${LINE}" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "no imported library found in ${FILE}:\n${dump}")
endif()
foreach(line IN LISTS lines)
  string(REGEX MATCH "${LINE}" unused "${line}")
  set(library "${CMAKE_MATCH_1}")
  message(STATUS "imports ${library}")
  if(NOT library MATCHES "${ALLOWED}")
    message(FATAL_ERROR "${FILE} imports ${library}, which is not allowed")
  endif()
endforeach()
