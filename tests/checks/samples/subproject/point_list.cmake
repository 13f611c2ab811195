# The list as a sample subproject builds it, with its ALIAS and its include
# folder unless told otherwise; each sample adds one fault to it.
set(root ${CMAKE_CURRENT_LIST_DIR}/../../../..)
add_library(point_list STATIC ${root}/src/point_list.cpp)
if(sample_without_include_directory)
  target_include_directories(point_list PRIVATE ${root}/include)
else()
  target_include_directories(point_list PUBLIC ${root}/include)
endif()
target_compile_features(point_list PUBLIC cxx_std_17)
if(NOT sample_without_alias)
  add_library(point_list::point_list ALIAS point_list)
endif()
