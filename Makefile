# Two entry points for a fresh Debian machine: `make run` and `make test`.
BUILD_DIR ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell ./scripts/jobs.sh)
# ccache serves a build in another folder (a worktree, a fresh clone) from what this one compiled.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1

.PHONY: all deps configure build run test install uninstall fuzz asan-build test-asan soak levels levels-report check-levels screenshots web serve-web \
	test-web bench-web web-sizes web-screenshot clean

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

# libFuzzer over each file and script reader (built with clang), FUZZ_SECONDS each, from a copy of
# its seed corpus in fuzz/corpus/.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 30
fuzz: deps
	@cmake -S fuzz -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++-14 > /dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The game and its tests under AddressSanitizer and UBSan. This toolchain's leak checker can misread the
# GL driver's thread-local blocks and crash on its way out of a test that passed ("Tracer caught signal
# 11"); not intercepting __tls_get_addr keeps it clear of them.
ASAN_DIR ?= build-asan
SANITIZERS = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
asan-build: deps
	@cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DVELNA_SANITIZE=ON -DVELNA_BENCH=OFF > /dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)

# Every test under the sanitizers.
test-asan: asan-build
	@$(SANITIZERS) ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

# Random play over all 90 levels, SOAK_FRAMES frames in all, every frame checked, under the sanitizers
# (the suite runs a short form of the same test).
SOAK_FRAMES ?= 108000
soak: asan-build
	@VELNA_SOAK_FRAMES=$(SOAK_FRAMES) $(SANITIZERS) $(ASAN_DIR)/tests/velna_tests --gtest_filter='Soak.*'

# The game, its assets, a desktop entry and its icon under $(PREFIX) (bin/, share/).
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Removes exactly what the last install wrote (listed in $(BUILD_DIR)/install_manifest.txt).
uninstall:
	@cmake -DMANIFEST=$(abspath $(BUILD_DIR))/install_manifest.txt -P scripts/uninstall.cmake

# Regenerates the 90 shipped level files (deterministic).
levels: build
	@$(BUILD_DIR)/tools/levelgen/levelgen assets/Levels

# Plays every level with the bot on seeds 1-5, eight games at a time, and writes docs/levels.md.
levels-report: build
	@$(BUILD_DIR)/tools/levelreport/levelreport $(BUILD_DIR)/velna-torvik docs/levels.md --jobs 8

# check-level on every shipped level, each compared with its row of docs/levels.md.
check-levels: build
	@tools/levelreport/check_levels.py --game $(BUILD_DIR)/velna-torvik --jobs $(JOBS)

# Renders the README's pictures from the scripts beside them (under Xvfb, so no display is needed).
SHOTS = $(BUILD_DIR)/shots
SHOT_ARGS = --seed 1 --no-sound --prefs $(SHOTS)/prefs.json --data-dir $(SHOTS) --lang english
SHOT = xvfb-run -a -s "-screen 0 1280x720x24" $(BUILD_DIR)/velna-torvik $(SHOT_ARGS)
# A phone's window: $(call PHONE_SHOT,390x844) on a screen of that size.
PHONE_SHOT = xvfb-run -a -s "-screen 0 $(1)x24" $(BUILD_DIR)/velna-torvik --size $(1) $(SHOT_ARGS)
# The level editor, on a window of this size.
EDIT_SHOT = xvfb-run -a -s "-screen 0 $(1)x24" $(BUILD_DIR)/velna-torvik edit --size $(1) $(SHOT_ARGS)
ROOM = --level-file docs/screens/small-room.json
screenshots: build
	@rm -rf $(SHOTS) && mkdir -p $(SHOTS)
	@echo '{"ShowHelp": 1}' > $(SHOTS)/prefs.json
	@$(SHOT) --level 21 --script docs/screens/meadow.txt --screenshot docs/meadow.png --frames 734
	@$(SHOT) --level 22 --script docs/screens/desert.txt --screenshot docs/desert.png --frames 719
	@$(SHOT) --level 23 --script docs/screens/winter.txt --screenshot docs/winter.png --frames 719
	@$(SHOT) --level 21 --script docs/screens/bomb-shadow.txt --screenshot docs/bomb-shadow.png --frames 618
	@$(SHOT) --level 22 --script docs/screens/camera-far-edge.txt --screenshot docs/camera-far-edge.png --frames 610
	@$(SHOT) --screenshot docs/level-select.png --frames 90
	@$(call PHONE_SHOT,390x844) --screenshot docs/level-select-portrait.png --frames 90
	@$(call PHONE_SHOT,390x844) --level 21 --script docs/screens/meadow.txt --screenshot docs/board-portrait.png \
		--frames 734
	@$(call PHONE_SHOT,844x390) --level 21 --script docs/screens/meadow.txt --screenshot docs/board-landscape-phone.png \
		--frames 734
	@$(SHOT) --screenshot docs/attract.png --frames 2900
	@$(SHOT) --script docs/screens/options.txt --screenshot docs/options.png --frames 90
	@$(SHOT) --lang russian --screenshot docs/level-select-ru.png --frames 90
	@$(SHOT) --lang russian --script docs/screens/options.txt --screenshot docs/options-ru.png --frames 90
	@$(call EDIT_SHOT,1280x720) --script docs/screens/editor.txt --screenshot docs/editor.png --frames 900
	@$(call EDIT_SHOT,390x844) --script docs/screens/editor-phone.txt --screenshot docs/editor-phone.png --frames 40
	@$(SHOT) --level 7 --script docs/screens/pause.txt --screenshot docs/pause.png --frames 200
	@$(SHOT) --level 8 --screenshot docs/game-over.png --frames 3700
	@$(SHOT) --level 8 --script docs/screens/advertisement.txt --screenshot docs/advertisement.png --frames 3780
	@$(SHOT) --level 1 $(ROOM) --script docs/screens/level-complete.txt --screenshot docs/level-complete.png --frames 330
	@$(BUILD_DIR)/velna-torvik sim --level 2 $(ROOM) --script docs/screens/level-complete.txt --frames 330 \
		--data-dir $(SHOTS) > /dev/null
	@$(SHOT) --script docs/screens/scores.txt --screenshot docs/scores-two-wins.png --frames 90
	@$(SHOT) --level 90 $(ROOM) --script docs/screens/game-complete.txt --screenshot docs/game-complete.png --frames 420
	@echo '{"ShowHelp": 0}' > $(SHOTS)/prefs.json
	@$(SHOT) --level 2 --screenshot docs/help.png --frames 110
	@echo '{"ShowHelp": 1, "LevelReached": 37}' > $(SHOTS)/prefs.json
	@cp docs/screens/records-late.json $(SHOTS)/records.json
	@$(SHOT) --screenshot docs/level-select-late.png --frames 90
	@$(SHOT) --script docs/screens/scores.txt --screenshot docs/scores.png --frames 90
	@mkdir -p $(SHOTS)/levels && cp docs/screens/my-levels/*.json $(SHOTS)/levels/
	@cp docs/screens/my-levels-records.json $(SHOTS)/mylevels-records.json
	@$(SHOT) --script docs/screens/my-levels.txt --screenshot docs/my-levels.png --frames 40

# The browser build with Debian's emscripten (offline, its own prebuilt libraries), into WEB_DIR.
WEB_DIR ?= build-web
WEB_ENV = NODE_PATH=/usr/share/nodejs
web:
	@./scripts/install-deps.sh web
	@$(WEB_ENV) emcmake cmake -S web -B $(WEB_DIR) -DCMAKE_BUILD_TYPE=Release > /dev/null
	@$(WEB_ENV) cmake --build $(WEB_DIR) -j $(JOBS)

WEB_PORT ?= 8080
serve-web: web
	@python3 web/tools/serve.py $(WEB_DIR) $(WEB_PORT)

# The page in headless Chromium on a free loopback port: it draws, picks a level, cuts and captures, and
# plays three scripts exactly as the desktop `sim` does.
test-web: build web
	@node web/tests/run.js $(WEB_DIR) $(BUILD_DIR)/velna-torvik

# The page's transfer size, time to the first frame and frame rate on the busiest level (bench/README.md).
BENCH_RUNS ?= 3
bench-web: web
	@node web/tests/bench.js $(WEB_DIR) $(BENCH_RUNS)

# Every button of the main screens on emulated phones against 44 px a side and 12 px apart; fails
# while any misses.
web-sizes: web
	@node web/tests/sizes.js $(WEB_DIR)

# The README's pictures of the page: a board mid-play in headless Chromium at 1280 x 720 and on a
# phone held upright and sideways.
web-screenshot: web
	@node web/tests/screenshot.js $(WEB_DIR) 21 docs/screens/meadow.txt 734 docs/browser.png
	@node web/tests/screenshot.js $(WEB_DIR) 21 docs/screens/meadow.txt 734 docs/browser-phone-upright.png 390x844
	@node web/tests/screenshot.js $(WEB_DIR) 21 docs/screens/meadow.txt 734 docs/browser-phone-sideways.png 844x390

clean:
	@rm -rf $(BUILD_DIR) $(WEB_DIR)
