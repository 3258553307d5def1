#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in $FUZZ_BUILD_DIR, default build-fuzz; the sanitized
# test build made by `SANITIZE=1 scripts/test.sh` with clang carries them too) and runs each one for
# SECONDS (default 30), starting from the seed corpus in fuzz/corpus/<target>. Prints per target
# the inputs run, the time and the findings; findings (crashing, leaking or hanging inputs) are
# kept in <build dir>/findings/<target>/. Exits 1 when any target found something in this run.
#
#   scripts/fuzz.sh [seconds] [target...]     targets: config record catalog coin_text driver replay
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(config record catalog coin_text driver replay)

dir=${FUZZ_BUILD_DIR:-build-fuzz}
if [ ! -f "$dir/CMakeCache.txt" ] || ! grep -q '^TS_FUZZ:BOOL=ON' "$dir/CMakeCache.txt"; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
      -DTS_SANITIZE=ON -DTS_FUZZ=ON -DTS_BUILD_TESTS=OFF -DTS_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$dir" -j "${FUZZ_JOBS:-3}" --target "${targets[@]/#/fuzz_}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=0
printf '%-10s %12s %8s %s\n' target inputs seconds findings
for t in "${targets[@]}"; do
    corpus=$dir/corpus/$t findings=$dir/findings/$t log=$dir/fuzz-$t.log
    mkdir -p "$corpus" "$findings"
    start=$(date +%s)
    stamp=$(mktemp)
    set +e
    "$dir/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$t" >"$log" 2>&1
    status=$?
    set -e
    elapsed=$(($(date +%s) - start))
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    found=$(find "$findings" -type f -newer "$stamp" | wc -l)
    rm -f "$stamp"
    [ "$status" -eq 0 ] || [ "$found" -gt 0 ] || found="exit $status (see $log)"
    printf '%-10s %12s %8s %s\n' "$t" "${runs:-?}" "$elapsed" "$found"
    [ "$status" -eq 0 ] && [ "$found" = 0 ] || failed=1
done
exit $failed
