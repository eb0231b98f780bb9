# Writes the kit's "TolvaneBuildInfo" resource at every build: the build's id
# (its UTC time) and the source revision it was built from.
# cmake -DSOURCE_DIR=<tree> -DOUT=<file> -P BuildInfo.cmake
set(GIT_REF "unknown")
find_program(GIT_EXECUTABLE git)
if(GIT_EXECUTABLE)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE GIT_REF OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR GIT_REF STREQUAL "")
    set(GIT_REF "unknown")
  endif()
endif()
string(TIMESTAMP BUILD_ID "%Y%m%d%H%M%S" UTC)
file(WRITE ${OUT} "{\"Id\": \"${BUILD_ID}\", \"GitRef\": \"${GIT_REF}\"}\n")
