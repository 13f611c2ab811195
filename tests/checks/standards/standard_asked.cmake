# standard_asked(<target> <standard>): builds <target> at C++<standard> (11,
# 14, 17 or 20) without extensions, and stops its build unless the compiler
# really gives it that standard (standard_asked.cpp).
function(standard_asked target standard)
  set(cplusplus_11 201103L)
  set(cplusplus_14 201402L)
  set(cplusplus_17 201703L)
  set(cplusplus_20 202002L)
  if(NOT DEFINED cplusplus_${standard})
    message(FATAL_ERROR "${target}: C++${standard} is none of the standards 11, 14, 17 and 20")
  endif()
  set_target_properties(${target} PROPERTIES CXX_STANDARD ${standard} CXX_STANDARD_REQUIRED ON
    CXX_EXTENSIONS OFF)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/standard_asked.cpp)
  target_compile_definitions(${target} PRIVATE STANDARD_ASKED=${cplusplus_${standard}})
endfunction()
