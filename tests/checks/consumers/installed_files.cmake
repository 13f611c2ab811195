# Fails unless the install under PREFIX holds the files FILES (a list, paths
# relative to PREFIX) and nothing else. With BUILD and COMPONENT, it first
# installs that component of the build BUILD (configuration Release) into
# PREFIX, alone; PREFIX must not exist yet.
#
# cmake -DPREFIX=... "-DFILES=bin/consumer;..." [-DBUILD=... -DCOMPONENT=...]
#       -P installed_files.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../fail.cmake)
if(DEFINED COMPONENT)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --config Release
    --component ${COMPONENT} --prefix ${PREFIX} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("the install of the component ${COMPONENT} of ${BUILD} fails: ${status}")
  endif()
endif()
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
list(SORT FILES)
if(NOT installed STREQUAL FILES)
  list(JOIN installed ", " installed)
  fail("the install holds '${installed}', not '${FILES}'")
endif()
