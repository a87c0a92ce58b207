# Thin wrapper around CMake; see README.md.
BUILD ?= build
JOBS ?= $(shell nproc)
TEST ?=
PREFIX ?= /usr/local
# Extra cache settings for the configure step, e.g. -DNODREL_WERROR=ON.
CMAKE_ARGS ?=

.PHONY: all deps configure build run test bench screenshot install package format check-format clean

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null

# The editor and its translation; tests and benchmark only for test and bench.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/nodrel

test: build
	cmake --build $(BUILD) -j $(JOBS) --target nodrel-tests
	./scripts/run-tests.sh $(if $(TEST),-R '$(TEST)')

# In a real window on a private X screen, as the tests run.
bench: build
	cmake --build $(BUILD) -j $(JOBS) --target nodrel-bench
	./scripts/on-test-screen.sh ./$(BUILD)/nodrel-bench

# docs/screenshot.png from the program as it is now, on a private X screen.
screenshot: build
	./scripts/make-screenshot.sh

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# nodrel_<version>_amd64.deb in $(BUILD)/
package: build
	cd $(BUILD) && cpack

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails on any file clang-format would change.
check-format:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)
