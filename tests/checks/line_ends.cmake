# line_ends(<file> <out>): the line ends that <file> uses, as the hex of
# their bytes without repeats: "0d0a" for CR LF alone, "0a" for LF alone.
# (file(READ) and file(STRINGS) drop every CR, so only the bytes show them.)
function(line_ends file out)
  file(READ ${file} bytes HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
  string(REGEX MATCHALL "(^| )(0d )?0a " ends " ${bytes}")
  string(REPLACE " " "" ends "${ends}")
  list(REMOVE_DUPLICATES ends)
  set(${out} "${ends}" PARENT_SCOPE)
endfunction()
