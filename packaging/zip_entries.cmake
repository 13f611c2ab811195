# Run by cpack on the staged files before it packs them
# (CPACK_PRE_BUILD_SCRIPTS), so that their entries in the zip are the same
# whoever packs them:
#   - every file and folder takes the time SOURCE_DATE_EPOCH, by packing them
#     into a tar of that time and unpacking it over them, which CMake does
#     alike on every host;
#   - every folder, and each program in bin/, takes the mode 0755, and every
#     other file 0644, whatever the packer's umask made of them.
string(TIMESTAMP epoch "%Y-%m-%d %H:%M:%S UTC" UTC)
set(tar ${CPACK_TOPLEVEL_DIRECTORY}/times.tar)
file(GLOB entries RELATIVE ${CPACK_TEMPORARY_DIRECTORY} ${CPACK_TEMPORARY_DIRECTORY}/*)
execute_process(COMMAND ${CMAKE_COMMAND} -E chdir ${CPACK_TEMPORARY_DIRECTORY}
  ${CMAKE_COMMAND} -E tar cf ${tar} "--mtime=${epoch}" ${entries} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E chdir ${CPACK_TEMPORARY_DIRECTORY}
  ${CMAKE_COMMAND} -E tar xf ${tar} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${tar})

set(readable OWNER_READ GROUP_READ WORLD_READ)
set(runnable ${readable} OWNER_WRITE OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
file(GLOB_RECURSE everything LIST_DIRECTORIES true ${CPACK_TEMPORARY_DIRECTORY}/*)
foreach(entry IN LISTS everything)
  if(IS_DIRECTORY ${entry} OR entry MATCHES "/bin/[^/]+$")
    file(CHMOD ${entry} PERMISSIONS ${runnable})
  else()
    file(CHMOD ${entry} PERMISSIONS ${readable} OWNER_WRITE)
  endif()
endforeach()
