# The docs' texts that the code or the build decides, made from
# docs/templates/ by docs/make_docs.cmake, with the values that
# point_list_doc_values prints from the tests' oracle and the program's
# constants (no GoogleTest, no test suite). The target point_list_docs
# rewrites the docs that differ; point_list_make_docs, with -DMODE=check
# added, is the suite's check that none does.
add_executable(point_list_doc_values docs/doc_values.cpp)
target_include_directories(point_list_doc_values PRIVATE demo tests)
target_link_libraries(point_list_doc_values PRIVATE point_list)
point_list_policy(point_list_doc_values)
if(NOT POINT_LIST_TESTS)
  set_target_properties(point_list_doc_values PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()
set(point_list_make_docs ${CMAKE_COMMAND} -DVALUES=$<TARGET_FILE:point_list_doc_values>
  -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
  -DZIP_NAME=${POINT_LIST_ZIP_NAME} -DCMAKE_MINIMUM=${CMAKE_MINIMUM_REQUIRED_VERSION})
add_custom_target(point_list_docs
  COMMAND ${point_list_make_docs} -DWORK_DIR=${PROJECT_BINARY_DIR}/docs_made -DMODE=write
    -P ${PROJECT_SOURCE_DIR}/docs/make_docs.cmake
  DEPENDS point_list_doc_values VERBATIM)
