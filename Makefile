# Two entry points for a fresh Debian machine: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null | awk '{print ($$1 > 4) ? 4 : $$1}')

.PHONY: all deps configure build run test levels clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@echo "The game window comes in a later version; running the headless simulation of level 1."
	@$(BUILD_DIR)/velna-torvik sim --level 1 --frames 600

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# Regenerates the 90 shipped level files (deterministic).
levels: build
	@$(BUILD_DIR)/tools/levelgen/levelgen assets/Levels

clean:
	@rm -rf $(BUILD_DIR)
