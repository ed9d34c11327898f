# Entry points; CMake presets do the real work.
PRESET ?= release
space := $(subst ,, )
JOBS ?= $(shell nproc)
BUILD_DIR := build/$(PRESET)

.PHONY: all deps configure build test test-asan test-tsan play clean format fuzz deb bench soak \
	soak-check web-deps web play-web test-web test-web-playthrough

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	@ctest --preset $(PRESET)

test-asan:
	@$(MAKE) --no-print-directory test PRESET=asan

# The thread sanitizer over the code that runs threads: the main-thread queue and its workers
# (framework), the simulated native layer and the JNI bridge (sdk) and the game over those layers
# (the android-sim scenarios, and the same over the Java VM). Everything else runs on one thread,
# and the address sanitizer covers it.
TSAN_SUITES := framework sdk
TSAN_SCENARIOS := scenario(_jvm)?\.(autoplay_android_sim|autoplay_android_jvm|sdk_sim_ads_and_switches|sdk_sim_game_time|win_freeprops_late_reward|win_freeprops_reward|win_milestone_late_reward)$$
test-tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS) --target cubelane sound_clips $(addsuffix _tests,$(TSAN_SUITES))
	@ctest --preset tsan -L '^($(subst $(space),|,$(TSAN_SUITES)))$$'
	@ctest --preset tsan -R '$(TSAN_SCENARIOS)'

FUZZ_SECONDS ?= 60
FUZZ_TARGETS := save_record prefs_file tab_file remote_config script_reader ui_package

# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS.
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_TARGETS))
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz build/fuzz $(FUZZ_TARGETS)

# Benchmarks (their own executables, not part of test); writes BENCHMARKS.md.
bench: build
	@cmake --build --preset $(PRESET) -j $(JOBS) --target benchmarks
	@scripts/bench.py $(BUILD_DIR) BENCHMARKS.md

SOAK_LAUNCHES ?= 100000
# The built-in player plays SOAK_LAUNCHES launches headless and prints its summary line.
soak: build
	@rm -rf $(BUILD_DIR)/soak-data
	@$(BUILD_DIR)/app/cubelane --headless --seed 1 --data-dir $(BUILD_DIR)/soak-data \
		--log-level error --autoplay $(SOAK_LAUNCHES)

SOAK_CHECK_LAUNCHES ?= 15000
# A short and a long play of the bot: sane summary lines, peak memory that does not grow with play.
soak-check: build
	@scripts/soak-check $(BUILD_DIR) $(SOAK_CHECK_LAUNCHES)

# Debian package of the release build; installed into a scratch root and run there.
deb: build
	@cd $(BUILD_DIR) && cpack -G DEB >/dev/null
	@scripts/deb-check "$$(ls -t $(BUILD_DIR)/cubelane_*.deb | head -1)"

play: build
	@scripts/play $(BUILD_DIR)/app/cubelane

# The browser build: Emscripten, with its dependencies built once into a prefix under ~/.cache.
WEB_BUILD_DIR := build/wasm
export NODE_PATH ?= /usr/share/nodejs
web-deps:
	@scripts/install-web-deps >/dev/null

# Writes build/web (the page, served as static files) and the headless game for node.
web: web-deps
	@emcmake cmake -S . -B $(WEB_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCUBELANE_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(WEB_BUILD_DIR) -j $(JOBS) --target cubelane_web cubelane

WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8060
# Serves build/web; WEB_HOST=0.0.0.0 lets a phone on the same network open it.
play-web: web
	@scripts/serve-web build/web $(WEB_HOST) $(WEB_PORT)

# The wasm game under node against the scenarios, then the page in headless chromium.
test-web: web
	@tests/web/run-scenarios $(WEB_BUILD_DIR)/app/cubelane-node
	@cd tests/web && node --test

# A whole game by touch to game over in the page, then a reload (minutes under SwiftShader).
test-web-playthrough: web
	@cd tests/web && node --test playthrough/game-over.mjs

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build
