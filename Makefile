# The two set-up commands: `make test` and (with the game shell) `make run`.
PRESET ?= default
JOBS ?= $(shell nproc)
BUILD_DIR := build/$(PRESET)
BENCH_FILTER ?= .
FUZZ_SECONDS ?= 60
SOAK_MINUTES ?= 10
SOAK_SEED ?= 1
# The asan preset's test environment (CMakePresets.json), for the programs run outside ctest.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp
HEADLESS_ENV := SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

.PHONY: test run deps configure build bench fuzz soak clean

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The game, started from the build's game folder, where game.zxc and the files beside the
# program are generated.
run: build
	$(BUILD_DIR)/game/gloamcrest

deps:
	bash scripts/install-deps

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

# libFuzzer programs, each run FUZZ_SECONDS on its corpus (not part of `make test`, which only
# replays the corpora once).
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	bash fuzz/run-all.sh build/fuzz $(FUZZ_SECONDS)

bench: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target gloam_bench
	build/default/bench/gloam_bench --benchmark_filter='$(BENCH_FILTER)'

# The game walked headless for SOAK_MINUTES game minutes by random input (seed SOAK_SEED) under
# the sanitizers, every window checked after every step as the walk test checks them, and the
# memory checked each game minute at the title (not part of `make test`).
soak: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS) --target soak
	$(SANITIZER_ENV) $(HEADLESS_ENV) build/asan/tests/e2e/soak $(SOAK_MINUTES) $(SOAK_SEED)

clean:
	rm -rf build
