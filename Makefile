# Quick start: `make run` plays the game, `make test` builds under the sanitizers and runs every test.
# Flags reach the game through ARGS: make run ARGS="--autoplay"; make run ARGS="--help" lists them all.
# The presets build with Ninja, so a build prints one short progress line per step.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test bench package deps clean

deps:
	@scripts/install-deps

run: deps
	@scripts/configure-preset release
	@cmake --build --preset release -j $(JOBS) --target isles
	./build/release/app/isles $(ARGS)

test: deps
	@scripts/configure-preset test
	@cmake --build --preset test -j $(JOBS)
	@ctest --preset test

bench: deps
	@scripts/configure-preset bench
	@cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench/*_bench; do echo "== $$b"; $$b; done

# The Debian package of the release build, in build/release/isles_<version>_<arch>.deb.
package: deps
	@scripts/configure-preset release
	@cmake --build --preset release -j $(JOBS) --target isles
	@cd build/release && cpack -G DEB

clean:
	rm -rf build
