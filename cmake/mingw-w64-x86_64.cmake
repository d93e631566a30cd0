# Cross build for 64-bit Windows with mingw-w64, tests run under wine:
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The compilers are the posix thread model ones (std::thread, std::mutex and
# the rest on winpthreads). Programs are linked fully static, so that an .exe
# needs no DLL beyond those every Windows has (KERNEL32.dll, msvcrt.dll, ...):
# no libgcc_s_seh-1.dll, libstdc++-6.dll or libwinpthread-1.dll beside it.
# The packages: .ci/install-windows-tools.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Headers and libraries come from the mingw-w64 tree only, and from the
# prefix where .ci/install-windows-tools installs expat built for Windows;
# never from the Linux system. Build tools are the host's.
set(POWCONV_WINDOWS_PREFIX /opt/powconv-windows CACHE PATH
    "Where .ci/install-windows-tools installs the libraries it builds for Windows")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${POWCONV_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static alone takes libwinpthread's static archive as well; without it the
# posix thread model links libwinpthread-1.dll even with -static-libgcc and
# -static-libstdc++. Those two are named anyway, to say what is wanted.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest, gtest_discover_tests and add_test(NAME ... COMMAND <target>) run
# the .exe files through wine.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine-run-test")
