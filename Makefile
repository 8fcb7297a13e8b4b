# The two everyday commands: `make run` plays the game, `make test` runs every test.
# Both install what is missing first (scripts/install-deps).

BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
ifeq ($(KAIRON_WERROR),1)
CMAKE_FLAGS += -DKAIRON_WERROR=ON
endif

SANITIZE_BUILD ?= build-sanitize
MOBILE_BUILD   ?= build-mobile
FUZZ_BUILD     ?= build-fuzz
FUZZ_SECONDS   ?= 60
SANITIZE_ENV   = ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1 \
                 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all deps configure build run test test-sanitize fuzz mobile check-phone bench clean art icons art-preview screenshots format check-format tidy

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game itself: the tests and benchmarks are `make test`'s to build.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target kairon
	$(BUILD)/kairon play

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The C++ files as .clang-format lays them out: `format` rewrites, `check-format` only checks.
format: deps
	@scripts/check-format --fix

check-format: deps
	@scripts/check-format

# clang-tidy's bug and performance checks (.clang-tidy) over src/ and examples/, through the
# build's compile commands; fails on any finding.
tidy: configure
	@run-clang-tidy-14 -p $(BUILD) -j $(JOBS) -quiet -extra-arg=-Wno-unknown-warning-option \
		"^$(CURDIR)/(src|examples)/" >$(BUILD)/tidy.log 2>&1 \
		|| { grep -E "warning:|error:" $(BUILD)/tidy.log | sort -u; exit 1; }
	@echo "tidy: no findings"

# Every test again, built with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) $(CMAKE_FLAGS) -DKAIRON_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

# The libFuzzer targets (clang, their own build folder), FUZZ_SECONDS each, JOBS at once.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAIRON_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target kairon_fuzzers
	@fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

# The phone's configuration (libmain.so with SDL_main, no tools) built on the desktop so it
# cannot rot, then run for a few seconds through its desktop launcher.
mobile: deps
	@cmake -S . -B $(MOBILE_BUILD) $(CMAKE_FLAGS) -DKAIRON_MOBILE=ON >/dev/null
	@cmake --build $(MOBILE_BUILD) -j $(JOBS)
	@scripts/mobile-smoke $(MOBILE_BUILD)

# What can be checked here of the phone's build without Android's toolchain: its sources
# against LLVM's libc++, the NDK's C++ library (syntax only), and the APK packed, signed and
# read back, a placeholder standing in for the native code (scripts/check-apk).
check-phone: deps
	@scripts/install-deps --phone
	@cmake -S . -B $(MOBILE_BUILD) $(CMAKE_FLAGS) -DKAIRON_MOBILE=ON >/dev/null
	@scripts/check-libcxx $(MOBILE_BUILD) $(JOBS)
	@scripts/check-apk $(MOBILE_BUILD)/apk

bench: build
	$(BUILD)/kairon_bench

# Regenerates every sprite sheet in assets/sprites from tools/art (python3, standard library
# only; the sheets are committed, so neither the game nor the tests need this).
art:
	@python3 tools/art/generate.py assets/sprites

# The launcher icons (Android's adaptive and legacy ones, the browser's) from the sprite sheets
# in assets/sprites: run after `make art` (needs Pillow: python3-pil; committed, like the sheets).
icons:
	@tools/art/icons.py

# Upscaled contact sheets of every sheet, for looking at the art (needs Pillow: python3-pil).
ART_PREVIEW ?= /tmp/kairon-art-preview
art-preview:
	@python3 tools/art/preview.py assets/sprites $(ART_PREVIEW) 4 && echo "contact sheets in $(ART_PREVIEW)"

# The README's pictures, from the real window under a virtual X server with SDL's software
# renderer: a duel and a story scene, each after a set number of frames (the same picture every
# time), and the gallery of every scene's first seconds with its contact sheet (needs Pillow).
SHOT = SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1280x720x24" $(BUILD)/kairon play
screenshots: build
	@mkdir -p docs/screenshots
	$(SHOT) --scene super_tarsk --frames 164 --screenshot docs/screenshots/duel.png
	$(SHOT) --scene level_02 --frames 150 --screenshot docs/screenshots/story.png
	$(SHOT) --phone --scene super_tarsk --frames 200 --screenshot docs/screenshots/phone.png
	scripts/gallery $(BUILD)/kairon docs/screenshots/gallery 120

clean:
	rm -rf $(BUILD) $(MOBILE_BUILD)

# The browser build: build-web/page/ is the page (index.html, kairon.js, .wasm, .data, the
# manifest, icons and service worker), build-web/node/kairon.js the command line under node.
# The wasm libraries are built once into WEB_DEPS (scripts/build-web-deps).
WEB_BUILD ?= build-web
WEB_DEPS  ?= build-web-deps
WEB_PORT  ?= 8080
WEB_ENV    = NODE_PATH=/usr/share/nodejs
# Phony above all because the folder web/ has the target's name.
.PHONY: web web-deps serve-web test-web bench-web

web-deps:
	@scripts/install-deps --web
	@$(WEB_ENV) scripts/build-web-deps $(WEB_DEPS) $(JOBS)

web: web-deps
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DKAIRON_WEB_PREFIX=$(abspath $(WEB_DEPS))/prefix >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@web/make-page $(WEB_BUILD)

# The page on 127.0.0.1 with its large files sent compressed (web/serve.py).
serve-web: web
	@web/serve.py $(WEB_BUILD)/page $(WEB_PORT)

# The simulator under node against the native build, then the page in headless Chromium.
test-web: build web
	@web/tests/run $(BUILD) $(WEB_BUILD)

# The page's first picture and its updates a second over a 60 s duel on a phone's screen.
bench-web: web
	@node web/tests/bench.mjs $(WEB_BUILD)/page
