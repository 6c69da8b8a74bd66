# Fails unless the target links no library of the program: reads the link list that the
# build wrote with file(GENERATE) and rejects every entry naming a tavorn_ target.
if(NOT EXISTS "${LINKS_FILE}")
  message(FATAL_ERROR "no link list at ${LINKS_FILE}")
endif()
file(READ "${LINKS_FILE}" links)
string(STRIP "${links}" links)
foreach(link IN LISTS links)
  if(link MATCHES "tavorn_")
    message(FATAL_ERROR "${TARGET} links ${link}; it may use the standard library only")
  endif()
endforeach()
message(STATUS "${TARGET} links: '${links}'")
