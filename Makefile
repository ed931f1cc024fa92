# Conventional entry points around CMake. Each target installs missing Debian packages first.
#   make demo      build the library and the tool, then show a bundled example feed with it
#   make check     build and run the whole test suite (Qt 5), benchmark-style tests aside
#   make check-bench  the benchmark-style tests (ctest label "bench"), which CI runs too
#   make check-qt6 the whole test suite built against Qt 6, and both builds installed side by side
#   make install   install into PREFIX (default /usr/local); install-qt6 installs the Qt 6 build beside it
#   make check-asan  the test suite built with AddressSanitizer and UndefinedBehaviorSanitizer
#   make check-tsan  the threaded-parsing test built with ThreadSanitizer
#   make fuzz      every libFuzzer target for FUZZ_SECONDS each (clang)
#   make screenshots  run the example readers under a virtual X server into docs/images/
#   make bench     a Release build of orvane-bench, run over generated feeds (docs/performance.md);
#                  QT=6 builds it against Qt 6
#   make bench-peers  Orvane side by side with other feed parsers and the C floors, and the plots
#                  in docs/ redrawn (PEERS: the peer harness folder)
#   make docs      the API reference from the public headers' comments and the tool's manual as HTML,
#                  in BUILD_DIR/docs/html

MAKEFLAGS += --no-print-directory

BUILD_DIR ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Under CI, warnings in the project's own code fail the build.
WERROR ?= $(if $(CI),ON,OFF)
CMAKE_FLAGS ?=
# Packages only the test suite needs: the JSON Schema validator and groff for the tool's tests,
# html5lib to read the sanitiser's output as a browser would, openssl to make the certificate of
# the HTTPS test, and jing to check written Atom against its grammar.
TEST_PACKAGES = python3 python3-jsonschema python3-html5lib groff-base openssl jing
# The real-world feed corpus of the corpus suites; they are skipped when it is absent.
ORVANE_CORPUS_DIR ?=
ifneq ($(ORVANE_CORPUS_DIR),)
CMAKE_FLAGS += -DORVANE_CORPUS_DIR=$(abspath $(ORVANE_CORPUS_DIR))
endif

CONFIGURE = cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DORVANE_WERROR=$(WERROR) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)

ASAN_BUILD_DIR ?= build-asan
TSAN_BUILD_DIR ?= build-tsan
QT6_BUILD_DIR ?= build-qt6
# What the Qt 6 build needs beyond the Qt 5 one; installed only when a Qt 6 build is asked for.
QT6_PACKAGES = qt6-base-dev qt6-declarative-dev qml6-module-qtquick qml6-module-qtquick-window \
	qml6-module-qttest qml6-module-qtqml-workerscript
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
# The Qt major version the benchmark is built against.
QT ?= 5
BENCH_BUILD_DIR ?= $(if $(filter 6,$(QT)),build-bench-qt6,build-bench)
# Passed on to bench/run.py, e.g. BENCH_FLAGS="--families rss2 --rounds 3".
BENCH_FLAGS ?=
# The peer harness (drivers for other feed parsers and the C floors) and what its peers need;
# npm comes with nodejs when that is not Debian's own.
PEERS ?= ../shared/perf-peers
PEERS_FLAGS ?=
PEER_PACKAGES = python3 python3-matplotlib python3-feedparser golang-go golang-github-mmcdole-gofeed-dev \
	libxml-feed-perl libxml2-dev libxml2-utils $(if $(shell command -v npm),,nodejs npm)

.PHONY: all deps build build-qt6 demo screenshots check check-bench check-qt6 check-asan check-tsan fuzz bench bench-peers docs install install-qt6 clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@$(CONFIGURE) > /dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the library and the tool: the test suite is not built for a demonstration.
demo: deps
	@$(CONFIGURE) > /dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target orvane_tool
	@$(BUILD_DIR)/tools/orvane show examples/podcast-rss2.xml

# Benchmark-style tests carry the ctest label "bench": each suite below leaves them out, and
# check-bench runs them alone.
SUITE = ctest --output-on-failure -LE bench

check: build
	@scripts/install-deps.sh $(TEST_PACKAGES)
	@cd $(BUILD_DIR) && $(SUITE) -j $(JOBS)
	@scripts/corpus-note.sh $(BUILD_DIR)

# One at a time, so that they do not time one another.
check-bench: build
	@scripts/install-deps.sh $(TEST_PACKAGES)
	@cd $(BUILD_DIR) && ctest --output-on-failure -L bench

# The example readers under a virtual X server (Qt Quick on its software renderer), each writing
# a picture of its window once the first feed of examples/subscriptions.opml has loaded.
SCREENSHOT_PACKAGES = xvfb xauth
screenshots: build
	@scripts/install-deps.sh $(SCREENSHOT_PACKAGES)
	@mkdir -p docs/images
	@xvfb-run -a -s '-screen 0 1280x800x24' $(BUILD_DIR)/readers/widgets/orvane-reader-widgets \
		--screenshot docs/images/reader-widgets.png examples/subscriptions.opml
	@QT_QUICK_BACKEND=software QML2_IMPORT_PATH=$(BUILD_DIR)/qml xvfb-run -a -s '-screen 0 1280x800x24' \
		$(BUILD_DIR)/readers/quick/orvane-reader-quick --screenshot docs/images/reader-quick.png \
		examples/subscriptions.opml
	@echo "wrote docs/images/reader-widgets.png and docs/images/reader-quick.png"

# The Qt 6 build; its package test installs the Qt 5 build beside it, which is built first.
build-qt6: build
	@scripts/install-deps.sh $(QT6_PACKAGES)
	@cmake -S . -B $(QT6_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_QT_MAJOR_VERSION=6 \
		-DORVANE_WERROR=$(WERROR) -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
		-DORVANE_COMPANION_BUILD_DIR=$(abspath $(BUILD_DIR)) $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(QT6_BUILD_DIR) -j $(JOBS)

check-qt6: build-qt6
	@scripts/install-deps.sh $(TEST_PACKAGES)
	@cd $(QT6_BUILD_DIR) && $(SUITE) -j $(JOBS)
	@scripts/corpus-note.sh $(QT6_BUILD_DIR)

check-asan: deps
	@scripts/install-deps.sh $(TEST_PACKAGES)
	@cmake -S . -B $(ASAN_BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON \
		-DORVANE_WERROR=$(WERROR) $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	@cd $(ASAN_BUILD_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		$(SUITE) -j $(JOBS)
	@scripts/corpus-note.sh $(ASAN_BUILD_DIR)

# Every family parsed on 8 threads at once, compared with the serial result, and date parsers
# added while another thread parses. Only the library and those tests are built: the rest of the
# suite runs on one thread.
check-tsan: deps
	@cmake -S . -B $(TSAN_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_TSAN=ON \
		-DORVANE_BUILD_TOOLS=OFF -DORVANE_BUILD_BENCH=OFF -DORVANE_WERROR=$(WERROR) $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(TSAN_BUILD_DIR) -j $(JOBS) --target tst_threadedparsing tst_dateparsers
	@cd $(TSAN_BUILD_DIR) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/threads/tsan.supp" \
		ctest --output-on-failure -R '^tst_(threadedparsing|dateparsers)$$'

# Warnings never fail the fuzz build: clang's -Wpedantic objects to Qt's own logging macros
# (qCDebug without a format), and the gcc builds are the warnings gate.
fuzz:
	@scripts/install-deps.sh clang libclang-rt-14-dev
	@CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_FUZZ=ON \
		-DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_TOOLS=OFF -DORVANE_WERROR=$(WERROR) > /dev/null
	@cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)
	@fuzz/run.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

bench:
	@scripts/install-deps.sh python3 $(if $(filter 6,$(QT)),$(QT6_PACKAGES))
	@cmake -S . -B $(BENCH_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_TOOLS=OFF \
		-DORVANE_QT_MAJOR_VERSION=$(QT) -DORVANE_WERROR=$(WERROR) $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(BENCH_BUILD_DIR) -j $(JOBS) --target orvane-bench
	@python3 bench/run.py --bench $(BENCH_BUILD_DIR)/bench/orvane-bench --data $(BENCH_BUILD_DIR)/bench-data \
		--json $(BENCH_BUILD_DIR)/bench-results.json $(BENCH_FLAGS)

bench-peers:
	@scripts/install-deps.sh $(PEER_PACKAGES)
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_TOOLS=OFF \
		-DORVANE_WERROR=$(WERROR) $(CMAKE_FLAGS) > /dev/null
	@cmake --build build-bench -j $(JOBS) --target orvane-bench
	@python3 bench/peers.py --peers $(PEERS) --build build-bench $(PEERS_FLAGS)

# A warning about a header comment fails it (the test api_reference runs it too).
docs:
	@scripts/install-deps.sh doxygen mandoc
	@scripts/api-reference.sh $(BUILD_DIR)/docs
	@echo "API reference: $(BUILD_DIR)/docs/html/index.html; the tool's manual: $(BUILD_DIR)/docs/html/orvane.1.html"

install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Installs beside the Qt 5 build without touching its files (Orvane6, liborvane6, orvane6).
install-qt6: build-qt6
	@cmake --install $(QT6_BUILD_DIR) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD_DIR) $(QT6_BUILD_DIR) $(ASAN_BUILD_DIR) $(TSAN_BUILD_DIR) $(FUZZ_BUILD_DIR) build-bench build-bench-qt6
