# Run by cpack once the zip is made (CPACK_POST_BUILD_SCRIPTS): writes
# NAME.zip.sha256 beside it, one line as sha256sum writes it and sha256sum -c
# reads it, the SHA-256, two blanks, the zip's name and LF, on every host.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(SHA256 ${package} hash)
  get_filename_component(name ${package} NAME)
  file(CONFIGURE OUTPUT ${CPACK_PACKAGE_DIRECTORY}/${name}.sha256 CONTENT "${hash}  ${name}\n" NEWLINE_STYLE LF)
endforeach()
