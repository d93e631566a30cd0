# Front door: `make run`, `make test`; see README.md.
BUILD     ?= build
SAN_BUILD ?= build-san
PREFIX    ?= /usr/local
JOBS      ?= $(shell nproc)

.PHONY: all build run test test-normal test-sanitized fuzz bench install clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target powconv

# Starts the program in examples/, where the sample patterns live.
run: build
	cd examples && ../$(BUILD)/powconv

test: test-normal test-sanitized

test-normal:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitized:
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPOWCONV_SANITIZE=ON >/dev/null
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

fuzz:
	$(MAKE) -C fuzz run

bench: build
	$(MAKE) -C bench run BUILD=../$(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) fuzz/out
