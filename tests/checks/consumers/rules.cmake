# What both consumers hold the list to, and build on it.

if(NOT TARGET point_list::point_list)
  fail("the list offers no point_list::point_list")
endif()
foreach(property IN ITEMS INTERFACE_COMPILE_OPTIONS INTERFACE_LINK_OPTIONS)
  get_target_property(value point_list::point_list ${property})
  if(value)
    fail("the list's ${property} are '${value}': its flags are its own")
  endif()
endforeach()

# The consumer's program, the README's example: it calls the list, and its
# test runs it.
add_executable(consumer ${CMAKE_CURRENT_LIST_DIR}/uses_the_list.cpp)
target_link_libraries(consumer PRIVATE point_list::point_list)
install(TARGETS consumer)

# The list's header needs C++11 alone, and is clean at each compiler's strict
# warning level in the consumer's own build, warnings being errors. A list
# whose interface asked for a newer standard would give the consumer that
# one, and stop its build.
include(${CMAKE_CURRENT_LIST_DIR}/../standards/standard_asked.cmake)
add_library(consumer_strict OBJECT ${CMAKE_CURRENT_LIST_DIR}/uses_the_list.cpp)
target_link_libraries(consumer_strict PRIVATE point_list::point_list)
standard_asked(consumer_strict 11)
target_compile_options(consumer_strict PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
  -Wsign-conversion -Wold-style-cast -Wundef -Werror)

add_library(consumer_included_twice OBJECT ${CMAKE_CURRENT_LIST_DIR}/included_twice.cpp)
target_link_libraries(consumer_included_twice PRIVATE point_list::point_list)

# A shared library of the consumer's links the list.
add_library(consumer_shared SHARED ${CMAKE_CURRENT_LIST_DIR}/shared.cpp)
target_link_libraries(consumer_shared PRIVATE point_list::point_list)

# Compiled with -Werror and no warning flag of the consumer's own: it builds
# only while none of the list's warning or sanitizer flags reach it.
add_library(consumer_own_flags OBJECT ${CMAKE_CURRENT_LIST_DIR}/own_flags.cpp)
target_link_libraries(consumer_own_flags PRIVATE point_list::point_list)
target_compile_options(consumer_own_flags PRIVATE -Werror)

add_library(consumer_demo_header_out_of_reach OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/demo_header_out_of_reach.cpp)
target_link_libraries(consumer_demo_header_out_of_reach PRIVATE point_list::point_list)
