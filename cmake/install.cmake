# What `cmake --install` puts under its prefix, in two components that can
# be installed alone (--component):
#   program   bin/point_list_demo (when it is built), with its licence,
#             share/doc/point_list_demo/LICENSE (in the Windows zip,
#             package.cmake gives it as LICENSE.txt instead)
#   library   the list, as a CMake package that another project's
#             find_package(point_list 1.0 CONFIG) finds, and as a pkg-config
#             package (point_list.pc), with its licence:
#               include/point_list/point_list.h
#               share/cmake/point_list/point_listConfig.cmake,
#                 point_listConfigVersion.cmake and point_listTargets.cmake
#               share/pkgconfig/point_list.pc
#               share/doc/point_list/LICENSE
# Any 1.x release serves a request for 1.0 or later; 2.0 is refused. The
# list is its header alone, so its packages stand in share/ and serve a
# consumer of any pointer width. Nothing goes to the prefix itself.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

if(TARGET point_list_demo)
  install(TARGETS point_list_demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  if(NOT point_list_zip)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
      COMPONENT program)
  endif()
endif()

set(package_dir ${CMAKE_INSTALL_DATADIR}/cmake/point_list)
install(TARGETS point_list EXPORT point_list_targets
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT library)
install(EXPORT point_list_targets NAMESPACE point_list:: FILE point_listTargets.cmake
  DESTINATION ${package_dir} COMPONENT library)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/point_listConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/point_listConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/point_listConfigVersion.cmake DESTINATION ${package_dir}
  COMPONENT library)

# The pkg-config file finds the prefix from where it stands, so that the
# install can move.
set(pkgconfig_dir ${CMAKE_INSTALL_DATADIR}/pkgconfig)
file(RELATIVE_PATH point_list_pc_to_prefix /${pkgconfig_dir} /)
configure_file(${PROJECT_SOURCE_DIR}/packaging/point_list.pc.in
  ${CMAKE_CURRENT_BINARY_DIR}/point_list.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/point_list.pc DESTINATION ${pkgconfig_dir}
  COMPONENT library)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/point_list
  COMPONENT library)
