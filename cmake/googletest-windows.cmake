# GoogleTest for the Windows build, built from the source that Debian's
# libgtest-dev ships, since there is no Windows build of it to find. Gives the
# same targets as find_package(GTest): GTest::gtest and GTest::gtest_main.
#
# Included by the top CMakeLists.txt in place of find_package(GTest) when
# building for Windows; the Linux build keeps the installed GoogleTest.
#
# On MinGW GoogleTest always uses Windows' own threading primitives, never
# pthreads, whatever gtest_disable_pthreads says: it is thread-safe under the
# posix thread model as it is.

set(POWCONV_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest source tree for the Windows build")
if(NOT EXISTS "${POWCONV_GOOGLETEST_SOURCE}/googletest/CMakeLists.txt")
  message(FATAL_ERROR
    "No GoogleTest source at ${POWCONV_GOOGLETEST_SOURCE}: install libgtest-dev "
    "(.ci/install-windows-tools does) or set POWCONV_GOOGLETEST_SOURCE.")
endif()

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF)

# GoogleTest is someone else's code: it builds with its own warning flags, not
# with this project's -Werror, which a new compiler's warning in it would
# otherwise turn into a failed build.
get_directory_property(powconv_saved_compile_options COMPILE_OPTIONS)
set(powconv_gtest_compile_options ${powconv_saved_compile_options})
list(REMOVE_ITEM powconv_gtest_compile_options -Werror)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${powconv_gtest_compile_options}")
add_subdirectory("${POWCONV_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${powconv_saved_compile_options}")
unset(powconv_saved_compile_options)
unset(powconv_gtest_compile_options)
