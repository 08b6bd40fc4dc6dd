# The two set-up commands: `make run` plays the game, `make test` runs every test.
# Each installs the Debian packages it needs first (scripts/install-deps.sh; NO_DEPS=1 skips).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
TEST_BUILD := build/test
PACKAGE_BUILD := build/package
MAKEFLAGS += --no-print-directory

.PHONY: all deps run build test test-build bench fuzz soak clean web serve server cluster cluster-stop package

all: build

deps:
	@bash scripts/install-deps.sh

# Only the game: the test and benchmark programs are for `make test` and `make bench`.
build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target whosecup

run: build
	./$(BUILD)/whosecup

# The tests include the browser test, so they need the web tools as well. Warnings fail
# the build here.
test-build:
	@bash scripts/install-deps.sh --with-test --with-web
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DWC_SANITIZE=ON -DWC_WERROR=ON >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)

test: test-build
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package (build/package/whosecup_VERSION_ARCH.deb): the game alone, for /usr in
# the games layout, hardened with dpkg-buildflags, its library dependencies worked out by
# dpkg-shlibdeps; then checked by lintian and for its hardening (scripts/check-package.sh).
package:
	@bash scripts/install-deps.sh --with-package
	@cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DWC_TOOLS=OFF \
	  -DWC_GAMES_LAYOUT=ON -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	@cd $(PACKAGE_BUILD) && cpack -G DEB | grep -F 'generated' || (cpack -G DEB; false)
	@bash scripts/check-package.sh "$$(ls -t $(PACKAGE_BUILD)/whosecup_*.deb | head -1)"

bench:
	@bash scripts/install-deps.sh --with-bench
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DWC_TOOLS=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@if [ -x bench/run.sh ]; then bash bench/run.sh; fi
	@bash bench/figures.sh

# Random whole matches under ASan+UBSan for FUZZ_SECONDS on FUZZ_JOBS workers, then the
# libFuzzer target (clang, its own build dir) over the same driver for LIBFUZZER_SECONDS.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 8
FUZZ_ARGS ?=
LIBFUZZER_SECONDS ?= 120
FUZZ_BUILD := build/fuzz
LIBFUZZER_BUILD := build/libfuzzer

fuzz:
	@bash scripts/install-deps.sh --with-fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWC_SANITIZE=ON -DWC_DESKTOP=OFF -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(FUZZ_JOBS) --target whosecup-fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(LIBFUZZER_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWC_SANITIZE=ON \
	  -DWC_LIBFUZZER=ON -DWC_DESKTOP=OFF -DBUILD_TESTING=OFF -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
	@cmake --build $(LIBFUZZER_BUILD) -j $(FUZZ_JOBS) --target whosecup-libfuzzer whosecup-protocol-fuzzer
	./$(FUZZ_BUILD)/whosecup-fuzz --seconds $(FUZZ_SECONDS) -j $(FUZZ_JOBS) $(FUZZ_ARGS)
	@mkdir -p $(LIBFUZZER_BUILD)/corpus
	@./$(FUZZ_BUILD)/whosecup-fuzz --write-corpus $(LIBFUZZER_BUILD)/corpus
	cd $(LIBFUZZER_BUILD) && ./whosecup-libfuzzer -max_total_time=$(LIBFUZZER_SECONDS) -timeout=60 -max_len=2414 \
	  -print_final_stats=1 corpus
	@mkdir -p $(LIBFUZZER_BUILD)/protocol-corpus && cp tools/fuzz/protocol-corpus/* $(LIBFUZZER_BUILD)/protocol-corpus/
	cd $(LIBFUZZER_BUILD) && ./whosecup-protocol-fuzzer -max_total_time=$(LIBFUZZER_SECONDS) -timeout=60 -max_len=8192 \
	  -print_final_stats=1 protocol-corpus

# The game in a real (virtual) X window under random clicks and resizes: SOAK_MINUTES.
SOAK_MINUTES ?= 1
soak: build
	@bash scripts/install-deps.sh --with-test
	bash scripts/soak.sh $(SOAK_MINUTES)

# The browser page (emscripten, offline) in build/web, and a local server for it.
web:
	@bash scripts/install-deps.sh --with-web
	@JOBS=$(JOBS) bash scripts/build-web.sh

serve: web
	@echo "serving build/web on http://127.0.0.1:8080/"
	cd build/web && python3 -m http.server 8080 --bind 127.0.0.1

# The match server on 127.0.0.1:8765: the built page (make web) and its WebSocket at /ws, with
# no other service needed. SERVER_ARGS adds options (--bind, --port, --web DIR).
SERVER_ARGS ?=
server: web
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target whosecup-server
	./$(BUILD)/whosecup-server --web build/web $(SERVER_ARGS)

# Three match servers sharing their rooms through a Redis, all as the user on loopback ports
# (Redis on CLUSTER_PORT, default 8770, the servers on the three after it); the run folder
# build/cluster keeps their pid files and logs, and `make cluster-stop` stops exactly those.
cluster: web
	@bash scripts/install-deps.sh --with-cluster
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target whosecup-server
	@bash scripts/cluster.sh start $(BUILD)/whosecup-server build/web

cluster-stop:
	@bash scripts/cluster.sh stop

clean:
	@bash scripts/cluster.sh stop 2>/dev/null || true
	rm -rf $(BUILD)
