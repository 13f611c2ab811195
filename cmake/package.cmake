# The Windows download: `cpack` makes point_list_demo-<version>-win32.zip,
# named from project(VERSION), with its SHA-256 beside it
# (point_list_demo-<version>-win32.zip.sha256). The zip holds the program's
# install component alone, bin/point_list_demo.exe (stripped), README.txt and
# LICENSE.txt, under one folder of the zip's name; the list's header and
# packages are for developers, not in it. Only a top-level build for Windows
# includes this file: on Linux a user installs with cmake --install.
# The zip's text, with Windows line ends, names the DLLs that this
# toolchain's program loads: MinGW's links the C runtime of Windows itself,
# MSVC's (with the preset's static runtime) has the C runtime built in.
if(MSVC)
  set(POINT_LIST_ZIP_DLLS "KERNEL32.dll")
else()
  set(POINT_LIST_ZIP_DLLS "KERNEL32.dll and msvcrt.dll")
endif()
# The zip's name (POINT_LIST_ZIP_NAME) is also its one folder's. With the
# program's place in it, the text tells the user to go to that folder and
# start that program.
set(CPACK_PACKAGE_FILE_NAME ${POINT_LIST_ZIP_NAME})
set(POINT_LIST_ZIP_PROGRAM ${CMAKE_INSTALL_BINDIR}/point_list_demo${CMAKE_EXECUTABLE_SUFFIX})
string(REPLACE "/" "\\" POINT_LIST_ZIP_PROGRAM_TYPED ${POINT_LIST_ZIP_PROGRAM})
set(POINT_LIST_ZIP_TEXT ${PROJECT_BINARY_DIR}/README.txt)
# Its generated blocks' marker lines are the docs generator's, not the user's.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/README.txt.in)
file(READ ${PROJECT_SOURCE_DIR}/packaging/README.txt.in zip_text)
string(REGEX REPLACE "<!-- [^\n]* -->\n" "" zip_text "${zip_text}")
file(CONFIGURE OUTPUT ${POINT_LIST_ZIP_TEXT} CONTENT "${zip_text}" @ONLY NEWLINE_STYLE CRLF)
# The licence, as a text Windows opens, with its line ends.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt @ONLY
  NEWLINE_STYLE CRLF)
install(FILES ${POINT_LIST_ZIP_TEXT} ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .
  COMPONENT program)
set(CPACK_GENERATOR ZIP)
# The same sources make the same zip (packaging/zip_*.cmake), its entries
# all of this time: 1980-01-01 00:00 UTC, the first a zip can hold.
set(CPACK_POINT_LIST_EPOCH 315532800)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/zip_environment.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/zip_entries.cmake)
# Then every entry's owner is root's, whoever packs it, and the checksum is
# written with LF alone on every host, which CPack's own
# (CPACK_PACKAGE_CHECKSUM) is not where CMake is built with MSVC.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/zip_owners.cmake
  ${PROJECT_SOURCE_DIR}/packaging/zip_checksum.cmake)
# The build keeps its debug information for a developer; the download does
# not need it.
set(CPACK_STRIP_FILES TRUE)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};program;/")
include(CPack)
