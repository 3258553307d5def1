#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. SANITIZE=1 builds with ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${JOBS:-$(nproc)}
targets=(tumbleshot_tests)
if [ "${SANITIZE:-0}" = "1" ]; then
  dir=build-sanitize
  options=(-DCMAKE_BUILD_TYPE=Debug -DTS_SANITIZE=ON)
  if command -v clang++ >/dev/null; then
    # With clang the same build carries the fuzz targets (FUZZ_BUILD_DIR=build-sanitize scripts/fuzz.sh).
    options+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTS_FUZZ=ON)
    targets+=(fuzz_targets)
  fi
  cmake -S . -B "$dir" -G Ninja "${options[@]}" >/dev/null
else
  dir=build
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
