# Two entry points for a fresh Debian machine: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null | awk '{print ($$1 > 4) ? 4 : $$1}')

.PHONY: all deps configure build run test levels screenshots clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/velna-torvik

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# Regenerates the 90 shipped level files (deterministic).
levels: build
	@$(BUILD_DIR)/tools/levelgen/levelgen assets/Levels

# Renders the README's pictures from the scripts beside them (under Xvfb, so no display is needed).
SHOT = xvfb-run -a -s "-screen 0 1280x720x24" $(BUILD_DIR)/velna-torvik --seed 1 --no-sound \
	--prefs $(BUILD_DIR)/shot-prefs.json --data-dir $(BUILD_DIR)
screenshots: build
	@echo '{"ShowHelp": 1}' > $(BUILD_DIR)/shot-prefs.json
	@$(SHOT) --level 21 --script docs/screens/meadow.txt --screenshot docs/meadow.png --frames 734
	@$(SHOT) --level 22 --script docs/screens/desert.txt --screenshot docs/desert.png --frames 719
	@$(SHOT) --level 23 --script docs/screens/winter.txt --screenshot docs/winter.png --frames 719

clean:
	@rm -rf $(BUILD_DIR)
