# Run by cpack on the staged files before it packs them
# (CPACK_PRE_BUILD_SCRIPTS): gives every file and folder the time
# SOURCE_DATE_EPOCH, by packing them into a tar of that time and unpacking
# it over them, which CMake does alike on every host.
string(TIMESTAMP epoch "%Y-%m-%d %H:%M:%S UTC" UTC)
set(tar ${CPACK_TOPLEVEL_DIRECTORY}/times.tar)
file(GLOB entries RELATIVE ${CPACK_TEMPORARY_DIRECTORY} ${CPACK_TEMPORARY_DIRECTORY}/*)
execute_process(COMMAND ${CMAKE_COMMAND} -E chdir ${CPACK_TEMPORARY_DIRECTORY}
  ${CMAKE_COMMAND} -E tar cf ${tar} "--mtime=${epoch}" ${entries} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E chdir ${CPACK_TEMPORARY_DIRECTORY}
  ${CMAKE_COMMAND} -E tar xf ${tar} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${tar})
