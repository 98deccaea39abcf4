# The two commands of the README, and the helpers behind them.
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = analysis text line_reader suffix lt_request
MAKEFLAGS += --no-print-directory

.PHONY: deps configure build run test test-sanitize fuzz bench package package-check clean web web-run web-test-deps install uninstall

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/start-window $(BUILD)/app/uyum

test: build web web-test-deps
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# axe-core for the page's accessibility test, pinned, from npm.
AXE_VERSION = 4.10.2
web-test-deps:
	@[ -f $(BUILD)/web-test/node_modules/axe-core/axe.min.js ] || \
	  npm install --no-audit --no-fund --silent --prefix $(BUILD)/web-test axe-core@$(AXE_VERSION) >/dev/null

# The page: the core in WebAssembly and the static files, in $(BUILD)/web.
web: configure
	@scripts/build-web $(BUILD) >/dev/null

# Serves the page on localhost; any static host serves the folder as well.
WEB_PORT ?= 8080
web-run: web
	@echo "uyum: http://localhost:$(WEB_PORT)/ (Ctrl+C stops)"
	@cd $(BUILD)/web && /usr/bin/python3 -m http.server --bind 127.0.0.1 $(WEB_PORT)

# The whole test suite again, under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DUYUM_SANITIZE=ON -DUYUM_BENCH=OFF -DUYUM_PYTHON=OFF >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@cd build-sanitize && UYUM_SANITIZED=1 \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:malloc_context_size=64 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=fast_unwind_on_malloc=0 \
	  ctest --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS, from the seed corpus; crashes land in build-fuzz/crashes.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUYUM_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@mkdir -p build-fuzz/crashes
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t && cp -n fuzz/corpus/$$t/* build-fuzz/corpus/$$t/; \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s"; \
	  build-fuzz/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=2048 -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/crashes/$$t- build-fuzz/corpus/$$t > build-fuzz/$$t.log 2>&1 \
	    || { tail -n 40 build-fuzz/$$t.log; exit 1; }; \
	  grep -E '^stat::number_of_executed_units' build-fuzz/$$t.log; \
	done

# The Debian packages: uyum, libuyum1, libuyum-dev and python3-uyum, in build/.
package: build
	@cd $(BUILD) && rm -f ./*.deb && cpack -G DEB >/dev/null && ls -1 $(CURDIR)/$(BUILD)/*.deb

# The package, checked as Debian checks its own: lintian must find no error.
package-check: package
	@scripts/check-package $(BUILD)

# Everything the build's install rules name (every program, manual page, the
# library and the Python module) under PREFIX, staged under DESTDIR if given;
# uninstall removes what the last install wrote, as install_manifest.txt lists
# it (without DESTDIR: give the same DESTDIR to both).
PREFIX ?= /usr/local
DESTDIR ?=
# It builds only when nothing is built yet, so that sudo make install after
# make build leaves the build folder as it was.
install:
	@[ -f $(BUILD)/cmake_install.cmake ] || $(MAKE) build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@if [ -z "$(DESTDIR)" ] && [ "$$(id -u)" = 0 ] && command -v ldconfig >/dev/null; then ldconfig; fi

uninstall:
	@[ -f $(BUILD)/install_manifest.txt ] || { echo "uninstall: nothing installed from $(BUILD)"; exit 1; }
	@while IFS= read -r file || [ -n "$$file" ]; do \
	  file="$(DESTDIR)$$file"; \
	  if [ -f "$$file" ] || [ -L "$$file" ]; then rm -f -- "$$file" && echo "-- Removed: $$file"; fi; \
	done < $(BUILD)/install_manifest.txt
	@sed 's|/[^/]*$$||' $(BUILD)/install_manifest.txt | sort -ru | while IFS= read -r dir; do \
	  case "$${dir#"$(PREFIX)"}" in *uyum*) rmdir -- "$(DESTDIR)$$dir" 2>/dev/null || true;; esac; \
	done
	@rm -f $(BUILD)/install_manifest.txt

bench: build web
	@QT_QPA_PLATFORM=offscreen $(BUILD)/bench/analysis_bench
	@$(BUILD)/bench/library_bench
	@QT_QPA_PLATFORM=offscreen $(BUILD)/bench/window_bench $(BUILD)/bench
	@bench/cli-throughput $(BUILD)/cli/uyum-check
	@bench/suffix-speed $(BUILD)/cli/uyum-check
	@bench/table-speed $(BUILD)/cli/uyum-check
	@bench/round-trip $(BUILD)/bench/round_trip
	@bench/parts-speed $(BUILD)/cli/uyum-check
	@bench/coverage $(BUILD)/cli/uyum-check
	@bench/suffix-faults $(BUILD)/cli/uyum-check
	@bench/python-throughput $(BUILD)
	@bench/web-throughput $(BUILD)
	@bench/lt-load $(BUILD)/lt/uyum-lt
	@/usr/bin/python3 bench/lsp-speed $(BUILD)/lsp/uyum-ls
	@/usr/bin/python3 bench/lt-latency $(BUILD)/lt/uyum-lt

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
