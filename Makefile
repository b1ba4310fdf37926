# The two set-up commands: `make test` and `make play`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build test play clean

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

play: build
	$(BUILD)/kestrava $(ARGS)

clean:
	rm -rf $(BUILD)
