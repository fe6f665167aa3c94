# The two commands a fresh Debian 12 machine needs: `make run` and `make test`.
JOBS      ?= 2
BUILD     ?= build
CMAKE_GEN := -G Ninja
export TAVO_NO_SHUTDOWN ?= 1

.PHONY: all setup build run test test-main test-release test-asan test-tsan test-fuzz bench clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	bash scripts/run.sh $(BUILD)

test: setup
	@bash scripts/check-layering.sh
	$(MAKE) test-main test-release test-asan test-tsan test-fuzz

test-main: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The optimiser warns about more than a debug build does: the core and tavo-cli
# must build warning-free in Release too (the Debug build is the sanitizers').
test-release: setup
	cmake -S . -B build-release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DTAVO_TESTS=OFF -DTAVO_BENCH=OFF
	cmake --build build-release -j $(JOBS)

# The core tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: setup
	cmake -S . -B build-asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTAVO_SANITIZE=address,undefined -DTAVO_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS) -L core

# The runtime and run-control tests under ThreadSanitizer: the scan thread shares the
# register memory and the statistics, and a stop must never let a compile touch its code.
test-tsan: setup
	cmake -S . -B build-tsan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTAVO_SANITIZE=thread -DTAVO_BENCH=OFF '-DTAVO_TEST_SUBSYSTEMS=runtime;app'
	cmake --build build-tsan -j $(JOBS) --target tavo_runtime_tests tavo_app_tests
	ctest --test-dir build-tsan --output-on-failure -j $(JOBS) -L 'core_(runtime|app)'

test-fuzz: setup
	CXX=clang++ cmake -S . -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVO_FUZZ=ON -DTAVO_SANITIZE=address,undefined -DTAVO_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS)
	bash scripts/run-fuzzers.sh build-fuzz

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) build-release build-asan build-tsan build-fuzz
