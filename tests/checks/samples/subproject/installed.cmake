# The list as a sample installs it: the library, its header and a CMake
# package with no version file, unless the sample writes one.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/point_list.cmake)
set_target_properties(point_list PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
  "$<BUILD_INTERFACE:${root}/include>;$<INSTALL_INTERFACE:include>")
option(POINT_LIST_INSTALL "" OFF)
if(POINT_LIST_INSTALL)
  install(TARGETS point_list EXPORT targets)
  install(FILES ${root}/include/point_list/point_list.h DESTINATION include/point_list)
  install(EXPORT targets NAMESPACE point_list:: FILE point_listConfig.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/point_list)
endif()
