# Top-level entry points: `make run` starts the tutor on the bundled course, `make test` runs
# every test twice, once plain and once under AddressSanitizer and UndefinedBehaviorSanitizer.

PACKAGES := cmake g++ make pkg-config libsdl2-dev libpng-dev libgtest-dev unifont
# The gradebook that qxtool collect writes.
PACKAGES += libsqlite3-dev
# The install test reads the manual pages as man shows them.
PACKAGES += man-db
# Whole-program tests read CSV and the SQLite gradebook back with python3.
PACKAGES += python3
BUILD    := build
SANITIZED := build-sanitize
JOBS     ?= $(shell nproc)
COURSE   := zedevur
# ON makes every compiler warning an error (CI: `make test QX_WERROR=ON`). Each configure step
# passes it, so a later `make run` configures the same tree back to warnings that only print.
QX_WERROR ?= OFF
CONFIG_FLAGS := -DQX_WERROR=$(QX_WERROR)

.PHONY: all deps build configure programs install run test test-plain test-sanitized rundir clean web test-web fuzz bench

# The browser build and its tests in headless chromium.
PACKAGES += emscripten chromium
WEB := build-web
# Debian's emscripten runs its compiler scripts with node and finds their modules in Debian's
# node folders, which a node from elsewhere does not search by itself.
WEB_ENV := NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs

all: build

# Installs what is missing from Debian's packages, or says what to install.
deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing \
	      || { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; }; \
	  else \
	    echo "Missing packages. Run:"; echo "  sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIG_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# qxtut and qxtool alone, without the tests.
programs: configure
	cmake --build $(BUILD) -j $(JOBS) --target programs

# Installs the programs, the font, the bundled courses, the manual pages and a desktop entry
# under PREFIX, within DESTDIR when it is given (a staging tree for a package).
PREFIX ?= /usr/local
install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# build/run holds the bundled course, its index and the font: the folder qxtut starts in.
rundir: programs
	mkdir -p $(BUILD)/run
	cp courses/$(COURSE).txt $(BUILD)/run/
	cp fonts/tutorial.fon $(BUILD)/run/
	cd $(BUILD)/run && ../qxtool index $(COURSE).txt

run: rundir
	cd $(BUILD)/run && ../qxtut

test-plain: build rundir
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitized: deps
	cmake -S . -B $(SANITIZED) -DCMAKE_BUILD_TYPE=Debug -DQX_SANITIZE=ON $(CONFIG_FLAGS)
	cmake --build $(SANITIZED) -j $(JOBS)
	cd $(SANITIZED) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# build-web/site: the page, the tutor compiled to WebAssembly, and the bundled courses, their
# indexes and the font in one data file. The bundle is refreshed only where a file changed.
web: build
	mkdir -p $(WEB)/bundle $(WEB)/index
	cp courses/*.txt $(WEB)/index/
	cd $(WEB)/index && for course in *.txt; do ../../$(BUILD)/qxtool index $$course || exit 1; done
	install -C -m 644 $(WEB)/index/*.txt $(WEB)/index/*.inx fonts/tutorial.fon $(WEB)/bundle/
	$(WEB_ENV) emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release -DQX_WEB_BUNDLE=$(CURDIR)/$(WEB)/bundle $(CONFIG_FLAGS)
	$(WEB_ENV) cmake --build $(WEB) -j $(JOBS)

# playwright-core at the version the lockfile pins.
tests/web/node_modules: tests/web/package.json tests/web/package-lock.json
	cd tests/web && npm ci --no-audit --no-fund
	touch $@

test-web: web tests/web/node_modules
	cd tests/web && node --test browser.test.mjs

test: test-plain
	$(MAKE) test-web
	$(MAKE) test-sanitized

# Fuzzing: every target of tests/fuzz built with clang and its fuzzing engine under both
# sanitizers, each run for FUZZ_SECONDS, and the soak of SOAK_RUNS whole sessions; any report
# fails. `make test` replays the same corpora without the engine.
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_BUILD    := build-fuzz
FUZZ_SECONDS  ?= 20
SOAK_RUNS     ?= 3000

fuzz: deps
	$(MAKE) deps PACKAGES="$(FUZZ_PACKAGES)"
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DQX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIG_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash tests/fuzz/run_fuzzers.bash $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS) $(SOAK_RUNS)

# Figures side by side with the anchors (installed from Debian when missing), as one table
# printed and written to build/bench.md. Not part of `make test`.
BENCH_PACKAGES := libbenchmark-dev valgrind python3 maxima lua5.4 python3-sympy fp-compiler

bench: build rundir
	$(MAKE) deps PACKAGES="$(BENCH_PACKAGES)"
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIG_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target qxbench
	/usr/bin/python3 bench/run_bench.py $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZED) $(WEB) $(FUZZ_BUILD)
