# The two everyday commands: `make run` plays the game, `make test` runs every test.
# Both install what is missing first (scripts/install-deps).

BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
ifeq ($(KAIRON_WERROR),1)
CMAKE_FLAGS += -DKAIRON_WERROR=ON
endif

.PHONY: all deps configure build run test test-sanitize bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/kairon play

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/kairon_bench

clean:
	rm -rf $(BUILD)
