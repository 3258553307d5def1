#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; a passing run must also be quiet
# (scripts/check-quiet-tests.sh). SANITIZE=1 builds with ASan and UBSan; WERROR=1 (as CI does)
# makes every compiler warning an error. The plain build compiles the benchmarks too and also runs
# the room server's tests (scripts/server-test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${JOBS:-$(nproc)}
targets=(tumbleshot_tests)
common=(-DCMAKE_COMPILE_WARNING_AS_ERROR="$([ "${WERROR:-0}" = 1 ] && echo ON || echo OFF)")
if [ "${SANITIZE:-0}" = "1" ]; then
  dir=build-sanitize
  options=(-DCMAKE_BUILD_TYPE=Debug -DTS_SANITIZE=ON)
  if command -v clang++ >/dev/null; then
    # With clang the same build carries the fuzz targets (FUZZ_BUILD_DIR=build-sanitize scripts/fuzz.sh).
    options+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTS_FUZZ=ON)
    targets+=(fuzz_targets)
  fi
  cmake -S . -B "$dir" -G Ninja "${options[@]}" "${common[@]}" >/dev/null
else
  dir=build
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${common[@]}" >/dev/null
  targets+=(tumbleshot_bench)
fi
cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
# Node 22 and redis-server for the room server, which the room client's tests start as a user would.
scripts/server-deps.sh >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" --output-on-failure -j "$jobs" \
    --output-junit test-output.xml --test-output-size-passed 1048576
scripts/check-quiet-tests.sh "$dir/test-output.xml"
# The room server is Node, not C++: its tests run once, beside the plain build's.
if [ "${SANITIZE:-0}" != "1" ]; then
  scripts/server-test.sh
  # Real games against real servers: drops, a rule-breaking client, two servers on one Redis.
  scripts/online-checks.sh
fi
