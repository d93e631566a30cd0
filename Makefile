# Front door: `make run`, `make test`; see README.md.
BUILD        ?= build
SAN_BUILD    ?= build-san
THREAD_BUILD ?= build-thread
PREFIX       ?= /usr/local
JOBS         ?= $(shell nproc)
# The project's own builds treat every warning as an error.
CMAKE_FLAGS  ?= -DPOWCONV_WERROR=ON
RUN_TESTS    := tests/tools/run-ctest

include windows.mk

.PHONY: all packages build run test test-normal test-sanitized test-thread test-install fuzz bench bench-batch install uninstall package clean

all: build

# Installs a missing Debian package that the build needs, saying so; else
# does nothing.
packages:
	@bash .ci/install-build-packages

build: packages
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target powconv powconv_shared

# Starts the program in examples/, where the sample patterns live.
run: build
	cd examples && ../$(BUILD)/powconv

test: test-normal test-sanitized

test-normal: packages
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) >$(BUILD)/build-log.txt 2>&1 || { cat $(BUILD)/build-log.txt; exit 1; }
	$(RUN_TESTS) $(BUILD) normal -j $(JOBS)

test-sanitized: packages
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPOWCONV_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(SAN_BUILD) -j $(JOBS) >$(SAN_BUILD)/build-log.txt 2>&1 || { cat $(SAN_BUILD)/build-log.txt; exit 1; }
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  $(RUN_TESTS) $(SAN_BUILD) sanitized -j $(JOBS)

# The unit table is shared with the thread that takes console control events,
# the command line converts names on several threads, and the library is
# called from several threads at once: the unit tests, the console-event
# tests, the stress test, batches of several names on two threads and more,
# and the C interface read from four threads, under ThreadSanitizer, which
# must report nothing.
test-thread: packages
	cmake -S . -B $(THREAD_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOWCONV_SANITIZE_THREAD=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(THREAD_BUILD) -j $(JOBS) >$(THREAD_BUILD)/build-log.txt 2>&1 || { cat $(THREAD_BUILD)/build-log.txt; exit 1; }
	TSAN_OPTIONS=halt_on_error=1 \
	  $(RUN_TESTS) $(THREAD_BUILD) thread -j $(JOBS) -R '^(UnitFiles|ConsoleEventStress)\.|ConsoleEvents|ConsoleControlEvents|^CommandLine\.(EachNameStandsAlone|NamesConvertedOneAfterAnotherAsEachAlone)$$|^Planned\.|^CApi\.'

fuzz: packages
	$(MAKE) -C fuzz run

# A 40000-point conversion of each dialogue kind against a floor program,
# then a 1,000,000-point text-columns file converted into six formats.
bench: build
	$(MAKE) -C bench run BUILD=../$(BUILD)

# A folder of 200 scans of each of two instrument files converted in one
# command, against the floor of the batch (bench/batch_floor.cpp: only the
# reading, writing and renaming of the same files) and against xyconv -m
# (Debian package libxy-bin; that comparison skipped without it).
bench-batch: build
	$(MAKE) -C bench batch BUILD=../$(BUILD)

# Installs the stripped program, the manual page and the sample patterns;
# the list of what went where is kept in $(BUILD)/install_manifest.txt, which
# `make uninstall` reads to remove exactly those files.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	@while IFS= read -r file || [ -n "$$file" ]; do rm -f -- "$$file" && echo "removed $$file"; done < $(BUILD)/install_manifest.txt
	@while IFS= read -r file || [ -n "$$file" ]; do dirname -- "$$file"; done < $(BUILD)/install_manifest.txt | sort -ru | \
	  while IFS= read -r dir; do case "$$dir" in */share/doc/powconv|*/share/doc/powconv/*) rmdir -- "$$dir" 2>/dev/null || true;; esac; done
	rm -f $(BUILD)/install_manifest.txt

# Installs into an empty folder, then uninstalls: the folder must hold no
# file afterwards, and the program installed must run.
test-install:
	@prefix=$$(mktemp -d) && \
	  $(MAKE) -s install PREFIX=$$prefix >/dev/null && \
	  $$prefix/bin/powconv --version && \
	  test -f $$prefix/share/man/man1/powconv.1 && test -f $$prefix/share/doc/powconv/examples/sample.dat && \
	  test -f $$prefix/include/powconv.h && test -f $$prefix/lib/python3/dist-packages/powconv/__init__.py && \
	  test -n "$$(find $$prefix/lib* -name 'libpowconv.so.1')" && \
	  $(MAKE) -s uninstall >/dev/null && \
	  left=$$(find $$prefix -type f) && rm -rf $$prefix && \
	  if [ -n "$$left" ]; then echo "left after uninstall: $$left"; exit 1; else echo "install: 1 passed, 0 failed"; fi

# The Debian package: $(BUILD)/powconv_VERSION_amd64.deb, with the program,
# the shared library, its header and the Python package, the manual page,
# the README and docs/, and the licences of the libraries linked in;
# it depends on the C library alone. `apt-get install ./build/powconv_*.deb`.
package: build
	@packaging/make-deb $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(THREAD_BUILD) fuzz/out
