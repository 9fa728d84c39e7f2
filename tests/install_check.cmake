# Installs into PREFIX and checks that the tool, the man page and the
# copyright file arrived.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path bin/listomat share/man/man1/listomat.1.gz share/doc/listomat/copyright)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# The installed tool may be linked otherwise than the build folder's, never
# list otherwise.
set(which 0)
foreach(tool ${PREFIX}/bin/listomat ${BUILD_DIR}/listomat)
  execute_process(COMMAND ${tool} -tbs ${EXAMPLE} WORKING_DIRECTORY ${EXAMPLE_DIR}
                  OUTPUT_VARIABLE out${which} ERROR_VARIABLE err${which} RESULT_VARIABLE result${which})
  math(EXPR which "${which} + 1")
endforeach()
if(NOT out0 STREQUAL out1 OR NOT err0 STREQUAL err1 OR NOT result0 EQUAL result1 OR NOT result0 EQUAL 0)
  message(FATAL_ERROR "the installed tool lists otherwise (${result0}, ${result1}):\n${err0}\n${err1}")
endif()
