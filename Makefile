# Two commands from a fresh Debian 12 machine:
#   make run    install what is missing, build, start Kelvora
#   make test   install what is missing, build everything and the Debian packages, run every
#               test (also under the sanitizers)

.PHONY: run test test-quick program build deps deps-test deps-deb deb bench install fuzz soak clean

deps:
	@scripts/install-deps run

deps-test:
	@scripts/install-deps test

deps-deb:
	@scripts/install-deps deb

# The program and the parts it loads (print, browser): what make run needs, nothing more.
program: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target kelvora

# Everything: the program, the tests, the benchmarks and the packaging helpers.
build: deps-test
	@cmake --preset default >/dev/null
	@cmake --build --preset default

run: program
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "Kelvora needs a graphical desktop, and no display is available here (DISPLAY is not set)."; \
		exit 1; \
	fi
	@./build/default/kelvora

test-quick: build
	@ctest --preset default

# The packages first, so that the suite also runs the unpacked program.
test: build deb
	@ctest --preset default
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize
	@ctest --preset sanitize

install: build
	@cmake --install build/default

# The Debian packages kelvora and kelvora-browser in build/deb/, checked with lintian.
deb: deps-deb
	@scripts/build-deb

# Every libFuzzer target of fuzz/ for FUZZ_SECONDS each (see docs/RELIABILITY.md).
FUZZ_SECONDS ?= 60
fuzz: deps-test
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@scripts/run-fuzzers $(FUZZ_SECONDS)

# A day of simulated ticks through the main window with every window open (docs/RELIABILITY.md).
soak: build
	@cmake --build --preset default --target tst_soak
	@KELVORA_SOAK_SECONDS=86400 QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 build/default/tests/soak/tst_soak

bench: build
	@scripts/run-benchmarks

clean:
	@rm -rf build
