# The two set-up commands: `make run` plays the game, `make test` runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
TEST_BUILD := build/test

.PHONY: all deps run build test test-build bench fuzz soak clean web serve

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/whosecup

# The tests include the browser test, so they need the web tools as well.
test-build:
	@bash scripts/install-deps.sh --with-web
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DWC_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)

test: test-build
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@if [ -x bench/run.sh ]; then bash bench/run.sh; else echo "no benchmarks yet"; fi

# The browser page (emscripten, offline) in build/web, and a local server for it.
web:
	@bash scripts/install-deps.sh --with-web
	@JOBS=$(JOBS) bash scripts/build-web.sh

serve: web
	@echo "serving build/web on http://127.0.0.1:8080/"
	cd build/web && python3 -m http.server 8080 --bind 127.0.0.1

clean:
	rm -rf $(BUILD)
