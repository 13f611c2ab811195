# The helpers of every check script.
#
# fail(TEXT): stops a check script with TEXT as one unwrapped line on stderr,
# which a test can match as it stands, and a failing exit status.
macro(fail text)
  message(NOTICE "${text}")
  message(FATAL_ERROR "check failed")
endmacro()

# arguments_after_separator(VARIABLE): the script's arguments after "--",
# which cmake reads none of as its own, as a list in VARIABLE.
function(arguments_after_separator variable)
  set(arguments "")
  set(after_separator FALSE)
  math(EXPR last "${CMAKE_ARGC} - 1")
  foreach(i RANGE ${last})
    if(after_separator)
      list(APPEND arguments "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
      set(after_separator TRUE)
    endif()
  endforeach()
  set(${variable} "${arguments}" PARENT_SCOPE)
endfunction()

# shown_presets(JSON KIND VARIABLE): the indices, as a list in VARIABLE, of
# the presets of KIND (testPresets, say) in JSON, the text of a presets
# file, that are not hidden.
function(shown_presets json kind variable)
  string(JSON count LENGTH "${json}" ${kind})
  set(shown "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON hidden ERROR_VARIABLE none GET "${json}" ${kind} ${i} hidden)
      if(NOT hidden)
        list(APPEND shown ${i})
      endif()
    endforeach()
  endif()
  set(${variable} "${shown}" PARENT_SCOPE)
endfunction()
