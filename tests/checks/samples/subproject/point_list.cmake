# The list as a sample subproject builds it, with its ALIAS unless told
# otherwise; each sample adds one fault to it.
set(src ${CMAKE_CURRENT_LIST_DIR}/../../../../src)
add_library(point_list STATIC ${src}/point_list.cpp)
target_include_directories(point_list PUBLIC ${src})
target_compile_features(point_list PUBLIC cxx_std_17)
if(NOT sample_without_alias)
  add_library(point_list::point_list ALIAS point_list)
endif()
