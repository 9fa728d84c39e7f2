# Cross build of a 64-bit Windows listomat.exe with Debian's mingw-w64
# (package g++-mingw-w64-x86-64-win32):
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The win32 thread model: this runtime needs no pthread library beside the
# .exe; a batch starts its threads with Windows' own calls
# (app/batch_threads_windows.cc).
set(LISTOMAT_MINGW x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${LISTOMAT_MINGW}-g++-win32 ${LISTOMAT_MINGW}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${LISTOMAT_MINGW}-gcc-win32 ${LISTOMAT_MINGW}-gcc)
find_program(CMAKE_RC_COMPILER NAMES ${LISTOMAT_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LISTOMAT_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
