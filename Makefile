# The two set-up commands: `make test` and (with the game shell) `make run`.
PRESET ?= default
JOBS ?= $(shell nproc)
BUILD_DIR := build/$(PRESET)
BENCH_FILTER ?= .
FUZZ_SECONDS ?= 60

.PHONY: test deps configure build bench fuzz clean

test: build
	ctest --preset $(PRESET) -j $(JOBS)

deps:
	bash scripts/install-deps

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

bench: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target gloam_bench
	build/default/bench/gloam_bench --benchmark_filter='$(BENCH_FILTER)'

clean:
	rm -rf build
