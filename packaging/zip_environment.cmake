# Read by cpack before it stages the zip (CPACK_PROJECT_CONFIG_FILE): what it
# would otherwise take from the clock and the host is fixed here, so that
# the same sources make the same zip, byte for byte, whenever and wherever
# they are packed. binutils' strip writes SOURCE_DATE_EPOCH, not the time it
# runs, as the stripped program's link time; zip_entries.cmake gives every
# entry that time; and the entries' DOS times, which are local, are taken in
# UTC.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_POINT_LIST_EPOCH})
set(ENV{TZ} UTC)
