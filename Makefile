# The two commands of the README, plus a few conveniences.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# Extra cmake settings; the project's own checks treat warnings as errors.
CMAKE_FLAGS ?=

.PHONY: play test deps build bench asan fuzz install clean web serve web-test

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@./$(BUILD)/corsair-cove

# The suite includes the browser test, on the browser build made first.
test: CMAKE_FLAGS += -DCOVE_WERROR=ON -DCOVE_BROWSER_TEST=ON
test: web build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

asan: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCOVE_SANITIZE=ON -DCOVE_BENCH=OFF -DCOVE_WERROR=ON > /dev/null
	@cmake --build build-asan -j $(JOBS)
	@ctest --test-dir build-asan --output-on-failure -j $(JOBS)

# The fuzz targets (fuzz/), built with clang's libFuzzer under the same
# sanitizers, each run FUZZ_SECONDS from its seed corpus. Warnings are the GCC
# builds' to hold at zero: clang's own (libstdc++ 12's headers among them)
# are shown, not fatal.
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-19 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOVE_FUZZ=ON -DCOVE_SANITIZE=ON -DCOVE_BENCH=OFF -DCOVE_WERROR=OFF > /dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	@bash fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

bench: build
	@bash bench/run.sh $(BUILD)

# The game alone (no tests, no benchmarks) into PREFIX: bin/corsair-cove,
# share/corsair-cove/assets, a desktop entry and an icon.
install: deps
	@cmake -S . -B build-install -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCOVE_BENCH=OFF \
		-DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS) > /dev/null
	@cmake --build build-install -j $(JOBS)
	@cmake --install build-install

# The browser build: build-web/ is the whole site (page, wasm, art, fonts,
# manifest, service worker); build-wasm/ holds its objects.
web: deps
	@cmake -S . -B build-wasm -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake -DCMAKE_BUILD_TYPE=Release \
		-DCOVE_SITE_DIR=$(CURDIR)/build-web $(CMAKE_FLAGS) > /dev/null
	@cmake --build build-wasm -j $(JOBS)

# Serves build-web/ on localhost (HOST=0.0.0.0 for a phone on the same network).
serve: web
	@python3 scripts/serve-web.py build-web

clean:
	rm -rf build build-asan build-install build-fuzz build-wasm build-web
