# The set-up commands: `make test`, `make play`, and the web build `make web` / `make serve-web`.
BUILD ?= build
WEB_BUILD ?= build-web
JOBS ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && n=8; echo $$n)
WEB_PORT ?= 8080
WEB_HOST ?= 127.0.0.1

# Debian's emscripten needs these to run its JavaScript tools: node's own modules from Debian's
# folder, and no built-in fetch (with it, node-based runs fail to read the .wasm).
export NODE_PATH := /usr/share/nodejs
export EM_NODE_JS := $(CURDIR)/scripts/node-for-emscripten

.PHONY: deps configure build test play clean web web-configure serve-web test-web

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-web

play: build
	$(BUILD)/kestrava $(ARGS)

# The web build: SDL2 and Bullet for emscripten come from a cache outside the clone
# (~/.cache/kestrava-web), built once per machine by scripts/build-web-deps.
web-configure: deps
	eval "$$(scripts/build-web-deps)" && \
	  emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DKESTRAVA_WEB_SDL2="$$KESTRAVA_WEB_SDL2" -DKESTRAVA_WEB_BULLET="$$KESTRAVA_WEB_BULLET"

web: web-configure
	cmake --build $(WEB_BUILD) -j $(JOBS)

serve-web: web
	scripts/serve-web $(WEB_BUILD) $(WEB_HOST) $(WEB_PORT)

# In headless Chromium: a level won by touch, the win kept over a reload; then the node-built
# autoplayer against the native one.
test-web: build web
	scripts/test-web $(BUILD) $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(WEB_BUILD)
