# fail(TEXT): stops a check script with TEXT as one unwrapped line on stderr,
# which a test can match as it stands, and a failing exit status.
macro(fail text)
  message(NOTICE "${text}")
  message(FATAL_ERROR "check failed")
endmacro()
