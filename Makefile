# Thin wrapper around CMake; see README.md.
BUILD ?= build
JOBS ?= $(shell nproc)
TEST ?=
PREFIX ?= /usr/local

.PHONY: all deps configure build run test bench install package format clean

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/nodrel

test: build
	./scripts/run-tests.sh $(if $(TEST),-R '$(TEST)')

# In a real window on a private X screen, as the tests run.
bench: build
	xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" \
		env QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=none \
		QT_LOGGING_RULES="qt.qpa.xcb.warning=false" ./$(BUILD)/nodrel-bench

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# nodrel_<version>_amd64.deb in $(BUILD)/
package: build
	cd $(BUILD) && cpack

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)
