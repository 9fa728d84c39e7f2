# Makes the Windows release archive in BUILD_DIR (a build with
# cmake/mingw-w64-x86_64.cmake) and checks that it holds the .exe, the
# README and the licence, under the archive's own folder.
#
#   cmake -DBUILD_DIR=build-win -P tests/wine/zip_check.cmake
cmake_minimum_required(VERSION 3.16)
# The version the build was configured with.
file(STRINGS ${BUILD_DIR}/CMakeCache.txt VERSION REGEX "^CMAKE_PROJECT_VERSION:")
string(REGEX REPLACE "^[^=]*=" "" VERSION "${VERSION}")
set(name listomat-${VERSION}-win64)
file(REMOVE ${BUILD_DIR}/${name}.zip)
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT result EQUAL 0 OR NOT EXISTS ${BUILD_DIR}/${name}.zip)
  message(FATAL_ERROR "cpack made no ${name}.zip (${result}):\n${log}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${name}.zip WORKING_DIRECTORY ${BUILD_DIR}
                OUTPUT_VARIABLE contents RESULT_VARIABLE result)
string(REPLACE "\n" ";" listed "${contents}")
list(REMOVE_ITEM listed "")
list(SORT listed)
set(expected ${name}/LICENSE.txt ${name}/README.txt ${name}/listomat.exe)
if(NOT result EQUAL 0 OR NOT listed STREQUAL expected)
  message(FATAL_ERROR "${name}.zip holds '${listed}', not '${expected}'")
endif()
# The licence as it is, and an .exe that starts on Windows (the "MZ" mark).
set(unpacked ${BUILD_DIR}/zip-check)
file(REMOVE_RECURSE ${unpacked})
file(MAKE_DIRECTORY ${unpacked})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ../${name}.zip WORKING_DIRECTORY ${unpacked})
file(READ ${unpacked}/${name}/LICENSE.txt licence)
file(READ ${CMAKE_CURRENT_LIST_DIR}/../../LICENSE original)
file(READ ${unpacked}/${name}/listomat.exe mark LIMIT 2 HEX)
if(NOT licence STREQUAL original OR NOT mark STREQUAL "4d5a")
  message(FATAL_ERROR "${name}.zip holds another licence or no Windows program")
endif()
message("${name}.zip: listomat.exe, README.txt, LICENSE.txt")
