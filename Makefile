# Conventional entry points around CMake. Each target installs missing Debian packages first.
#   make demo      build, then show a bundled example feed with the command-line tool
#   make check     build and run the whole test suite
#   make install   install into PREFIX (default /usr/local)

BUILD_DIR ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Under CI, warnings in the project's own code fail the build.
WERROR ?= $(if $(CI),ON,OFF)
CMAKE_FLAGS ?=

CONFIGURE = cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DORVANE_WERROR=$(WERROR) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)

.PHONY: all deps build demo check install clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	@$(CONFIGURE) > /dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

demo: build
	@$(BUILD_DIR)/tools/orvane show examples/blog-rss2.xml

check: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD_DIR)
