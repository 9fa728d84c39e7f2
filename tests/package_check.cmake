# Builds the Debian package into OUT and checks, with dpkg-deb, that it holds
# the tool, the man page and the copyright file that names the licence, and
# that its control fields are filled in.
# Installs nothing.
find_program(DPKG_DEB dpkg-deb)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_DEB OR NOT DPKG_SHLIBDEPS)
  message("SKIPPED: the package needs dpkg-deb and dpkg-shlibdeps (Debian's dpkg-dev)")
  return()
endif()

file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -B ${OUT} --config ${BUILD_DIR}/CPackConfig.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB packages ${OUT}/listomat_${VERSION}_*.deb)
if(NOT result EQUAL 0 OR NOT packages)
  message(FATAL_ERROR "cpack made no package (${result}):\n${log}")
endif()
list(GET packages 0 package)

execute_process(COMMAND ${DPKG_DEB} -c ${package} OUTPUT_VARIABLE contents RESULT_VARIABLE result)
foreach(path "./usr/bin/listomat" "./usr/share/man/man1/listomat.1.gz" "./usr/share/doc/listomat/copyright")
  string(FIND "${contents}" " ${path}\n" at)
  if(NOT result EQUAL 0 OR at LESS 0)
    message(FATAL_ERROR "${path} is not in the package:\n${contents}")
  endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} --fsys-tarfile ${package} COMMAND tar -xOf - ./usr/share/doc/listomat/copyright
                OUTPUT_VARIABLE copyright RESULT_VARIABLE result)
foreach(line "\nCopyright: The Listomat developers\n" "\nLicense: MIT " "\nMIT License\n"
    "\nTHE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND")
  string(FIND "${copyright}" "${line}" at)
  if(NOT result EQUAL 0 OR at LESS 0)
    message(FATAL_ERROR "the copyright file has no '${line}':\n${copyright}")
  endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} -I ${package} OUTPUT_VARIABLE info RESULT_VARIABLE result)
foreach(field
    "\n Package: listomat\n"
    "\n Version: ${VERSION}\n"
    "\n Maintainer: The Listomat developers\n"
    "\n Description: lists tokenized Atari 8-bit BASIC programs as text\n  Listomat turns"
    "\n Section: utils\n"
    "\n Depends: libc6 \\(>= [0-9.]+\\)\n")
  if(NOT result EQUAL 0 OR NOT info MATCHES "${field}")
    message(FATAL_ERROR "no field matching '${field}' in:\n${info}")
  endif()
endforeach()
# The C++ runtime is linked into the tool, so no package of it is needed.
if(info MATCHES "libstdc\\+\\+|libgcc")
  message(FATAL_ERROR "the package depends on the C++ runtime:\n${info}")
endif()
