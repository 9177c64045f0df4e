# The two set-up commands: `make test` and (with the game shell) `make run`.
PRESET ?= default
JOBS ?= $(shell nproc)
BUILD_DIR := build/$(PRESET)
BENCH_FILTER ?= .
FUZZ_SECONDS ?= 60

.PHONY: test run deps configure build bench fuzz clean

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

clean:
	rm -rf build
