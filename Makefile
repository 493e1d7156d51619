# The two commands of the README:
#   make run   installs what is missing, builds and starts the program on the example data
#   make test  installs what is missing, builds and runs every test
BUILD ?= build
JOBS ?= 2
PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev \
  proj-bin proj-data qt6-base-dev fonts-liberation adwaita-icon-theme poppler-utils \
  clang libclang-rt-14-dev libfuzzer-14-dev time \
  libproj-dev libtiff-dev libgeotiff-dev gdal-bin libeigen3-dev \
  dpkg-dev file lintian help2man \
  xvfb xauth openbox xdotool x11-utils qt6-translations-l10n imagemagick

.PHONY: deps configure build test run bench fuzz package package-check clean

deps:
	@bash tools/install-deps.sh $(PACKAGES)

# The test builds carry line tables only (-g1): enough for every backtrace a
# failing test or a sanitizer prints, at about two thirds of the compile time
# of full debugging information.  Code generation does not depend on it.
TEST_DEBUG := -g1

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $(TEST_DEBUG) -DNDEBUG" >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Every test twice: the ordinary build, then the whole suite again built with
# AddressSanitizer and UndefinedBehaviorSanitizer (reports only from system
# libraries are suppressed; see tests/sanitizers/).  Then the tests whose runs
# compute records on several threads once more, built with ThreadSanitizer.
SAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
THREADED_TESTS := ^(Threads|RunDriver|Task1|Tasks2And3|SatelliteLevelling[A-Za-z]*)\.
SAN_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON \
	  -DQV_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 $(TEST_DEBUG)" >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && $(SAN_ENV) ctest --output-on-failure -j $(JOBS)
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_TSAN=ON \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $(TEST_DEBUG) -DNDEBUG" \
	  -DQV_BUILD_UI=OFF -DQV_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target test_threaded
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS) \
	  -R '$(THREADED_TESTS)'

# The program's folder: the program, the official models and the example inputs.
RELEASE ?= build-release
PROGRAM_DIR ?= $(BUILD)/Quavelor_5021RM

run: deps
	@cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target Quavelor_5021RM quavelor-batch
	@bash tools/run-program.sh $(RELEASE) $(PROGRAM_DIR)

# The speed tables of the README: the batch command, quavelor-eval and the
# generators from the Release build that `make run` uses (link-time
# optimised), then bench/run_all.sh, bench/eval_vs_batch.sh and
# bench/export_vs_gtx.sh (cct through the exported GeoTIFF grid and through
# the GTX grid), bench/task5.sh (the adjustment of a network of 100,000
# points), bench/job_report.sh (the report of a job of 10,000 vectors),
# then the map window with 100,000 points (bench/ui_map.cpp, offscreen).
BENCH_TARGETS := quavelor-batch quavelor-eval quavelor-report make_demo_model model_to_gtx \
  random_points make_levelling_job make_levelling_network bench_ui_map

bench: deps
	@cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_BENCH=ON \
	  -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target $(BENCH_TARGETS)
	@bash bench/run_all.sh $(RELEASE)
	@bash bench/eval_vs_batch.sh $(RELEASE)
	@bash bench/export_vs_gtx.sh $(RELEASE)
	@bash bench/task5.sh $(RELEASE)
	@bash bench/job_report.sh $(RELEASE)
	QT_QPA_PLATFORM=offscreen $(RELEASE)/bench/bench_ui_map

# Each fuzz target for FUZZ_SECONDS on its committed corpus (clang, ASan+UBSan
# and libFuzzer); new inputs are found in a scratch folder and merged into the
# corpus, which keeps only inputs that add coverage.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := record run
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DQV_FUZZ=ON -DQV_SANITIZE=ON -DQV_BUILD_UI=OFF \
	  -DQV_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/found/$$t; \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_BUILD)/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=20 \
	    -rss_limit_mb=2048 -print_final_stats=1 $(FUZZ_BUILD)/found/$$t tests/fuzz/corpus/$$t; \
	  $(FUZZ_BUILD)/tests/fuzz/fuzz_$$t -merge=1 tests/fuzz/corpus/$$t $(FUZZ_BUILD)/found/$$t; \
	done

# The Debian package (CPack), then lintian on it.  package-check installs it
# into a fresh Debian 12 made with debootstrap (root and network needed; it
# downloads some hundred megabytes once), computes, reads the manual page and
# removes it again.
# The programs are built with Debian's hardening flags, as a Debian build
# would build them.  GCC 12 misreads std::string's inlined copies under
# _FORTIFY_SOURCE (-Wrestrict, GCC bug 105329), so that warning is off here.
PACKAGE_BUILD ?= build-package
BUILDFLAGS := DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	@cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_BENCH=OFF \
	  -DQV_BUILD_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) CPPFLAGS) $$($(BUILDFLAGS) CXXFLAGS) -Wno-restrict" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)" >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack
	@bash tools/lint-package.sh $(PACKAGE_BUILD)

package-check: package
	@bash tools/install-deps.sh debootstrap
	@bash tools/package-check.sh $(PACKAGE_BUILD)

clean:
	rm -rf $(BUILD) $(RELEASE) $(SAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD)
