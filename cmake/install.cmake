# What `cmake --install` puts under its prefix: the program in bin/ (when it
# is built), and the list as a CMake package, so that another project's
# find_package(point_list 1.0 CONFIG) gives it point_list::point_list:
#   include/point_list/point_list.h
#   lib/cmake/point_list/point_listConfig.cmake, point_listConfigVersion.cmake
#     and point_listTargets.cmake
# Any 1.x release serves a request for 1.0 or later; 2.0 is refused. The
# list is its header alone, so one install serves a consumer of any pointer
# width.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

if(TARGET point_list_demo)
  install(TARGETS point_list_demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
endif()

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/point_list)
install(TARGETS point_list EXPORT point_list_targets
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT point_list_targets NAMESPACE point_list:: FILE point_listTargets.cmake
  DESTINATION ${package_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/point_listConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/point_listConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/point_listConfigVersion.cmake DESTINATION ${package_dir})
