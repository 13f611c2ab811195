# The `lint` target: static analysis of src/ with zero findings allowed
# (clang-tidy with the checked-in .clang-tidy, and cppcheck), and a check that
# every C++ file of the tree is formatted with the checked-in .clang-format.
file(GLOB lint_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
file(GLOB_RECURSE format_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
  ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h
  ${PROJECT_SOURCE_DIR}/fuzz/*.cpp ${PROJECT_SOURCE_DIR}/bench/*.cpp ${PROJECT_SOURCE_DIR}/bench/*.c)

find_program(CLANG_TIDY clang-tidy)
find_program(CPPCHECK cppcheck)
find_program(CLANG_FORMAT clang-format)
if(CLANG_TIDY AND CPPCHECK AND CLANG_FORMAT)
  add_custom_target(lint
    COMMAND ${CLANG_TIDY} --quiet -p ${PROJECT_BINARY_DIR} ${lint_sources}
    COMMAND ${CPPCHECK} --enable=warning,style,performance,portability --error-exitcode=1
      --inline-suppr --std=c++20 --quiet ${PROJECT_SOURCE_DIR}/src
    COMMAND ${CLANG_FORMAT} --dry-run --Werror ${format_sources}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "clang-tidy and cppcheck on src/, clang-format on the tree"
    VERBATIM)
else()
  add_custom_target(lint
    COMMAND ${CMAKE_COMMAND} -E echo
      "lint needs clang-tidy, cppcheck and clang-format: install the Debian packages clang-tidy, cppcheck and clang-format"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
