# The `point_list_lint` target: static analysis of the list (its header) and
# the program (demo/) with zero findings allowed (clang-tidy with the
# checked-in .clang-tidy, and cppcheck), and a check that every C++ file of
# the tree is formatted with the checked-in .clang-format.
# cmake/run_lint.cmake runs the tools.
find_program(CLANG_TIDY clang-tidy)
find_program(CPPCHECK cppcheck)
find_program(CLANG_FORMAT clang-format)
if(CLANG_TIDY AND CPPCHECK AND CLANG_FORMAT)
  add_custom_target(point_list_lint
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBUILD_DIR=${PROJECT_BINARY_DIR}
      -DCLANG_TIDY=${CLANG_TIDY} -DCPPCHECK=${CPPCHECK} -DCLANG_FORMAT=${CLANG_FORMAT}
      -P ${PROJECT_SOURCE_DIR}/cmake/run_lint.cmake
    COMMENT "clang-tidy and cppcheck on the list and demo/, clang-format on the tree"
    VERBATIM)
else()
  add_custom_target(point_list_lint
    COMMAND ${CMAKE_COMMAND} -E echo
      "lint needs clang-tidy, cppcheck and clang-format: install the Debian packages clang-tidy, cppcheck and clang-format"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
