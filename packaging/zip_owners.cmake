# Run by cpack once the zip is made (CPACK_POST_BUILD_SCRIPTS, before its
# checksum): CPack writes each entry's owner, the packer's uid and gid, in
# the entry's Unix extra fields, which no setting of CMake 3.25 fixes. Each
# owner that is not 0 (root, as in the container that makes the published
# zip) is made 0 in place, with dd, so that the zip is the same whoever
# packs it. A host that packs as another owner and has no dd fails here.
include(${CMAKE_CURRENT_LIST_DIR}/zip_directory.cmake)
find_program(POINT_LIST_DD dd)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  zip_directory(${package} zip)
  foreach(i RANGE 1 ${zip_COUNT})
    foreach(offset IN LISTS zip_${i}_OWNERS)
      file(READ ${package} owner OFFSET ${offset} LIMIT 4 HEX)
      if(owner STREQUAL "00000000")
        continue()
      endif()
      if(NOT POINT_LIST_DD)
        message(FATAL_ERROR "${package}: ${zip_${i}_NAME} has the owner ${owner} (hex), and there "
          "is no dd to make it 0")
      endif()
      execute_process(COMMAND ${POINT_LIST_DD} if=/dev/zero of=${package} bs=1 seek=${offset}
          count=4 conv=notrunc
        ERROR_VARIABLE error RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "${package}: dd cannot make an owner 0: ${error}")
      endif()
    endforeach()
  endforeach()
endforeach()
