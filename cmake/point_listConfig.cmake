# The point list's CMake package: point_list::point_list, the list and its
# header <point_list/point_list.h>.
include(${CMAKE_CURRENT_LIST_DIR}/point_listTargets.cmake)
