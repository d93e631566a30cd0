# The Windows build: cross-compiled with mingw-w64, tested under wine.
# Included by the Makefile. `make test-windows` builds it and runs its tests;
# .ci/install-windows-tools installs the tools. See tests/windows/README.md.
WIN_BUILD   ?= build-windows
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?= -DPOWCONV_WERROR=ON
RUN_TESTS   ?= tests/tools/run-ctest

.PHONY: windows test-windows package-windows

# The program, build-windows/powconv.exe, one file that runs by itself, and
# the library, build-windows/powconv.dll, which needs Windows' own DLLs alone.
windows:
	cmake -S . -B $(WIN_BUILD) --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake $(CMAKE_FLAGS) >/dev/null
	cmake --build $(WIN_BUILD) -j $(JOBS) --target powconv powconv_shared

# One wine server runs for the whole test run (each program then starts in
# about 0.1 s instead of 2) and is stopped however the run ends, interrupted
# included.
test-windows:
	cmake -S . -B $(WIN_BUILD) --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake $(CMAKE_FLAGS) >/dev/null
	cmake --build $(WIN_BUILD) -j $(JOBS) >$(WIN_BUILD)/build-log.txt 2>&1 || { cat $(WIN_BUILD)/build-log.txt; exit 1; }
	tests/windows/wine-session start
	trap 'tests/windows/wine-session stop' EXIT; trap 'exit 130' INT TERM; \
	  $(RUN_TESTS) $(WIN_BUILD) windows -j $(JOBS)

# The Windows release: $(WIN_BUILD)/powconv-VERSION-windows-x86_64.zip, one
# folder of powconv.exe, README.txt and the licences of the libraries
# linked into the program.
package-windows: windows
	@packaging/make-windows-zip $(WIN_BUILD)
