#!/usr/bin/env bash
# Builds the game's Debian package into build/ (or $BUILD_DIR) and prints its path, alone on
# standard output. Uses the release build's tree as it is, configured here when it is not yet:
# the game, its icons and screenshots, then CPack. Install it with
#   sudo apt-get install ./build/tumbleshot_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
{
  scripts/install-deps.sh
  dir=${BUILD_DIR:-build}
  [ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake -S . -B "$dir" >/dev/null
  cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target tumbleshot package_files
  rm -f "$dir"/tumbleshot_*.deb
  (cd "$dir" && cpack -G DEB)
} >&2
deb=$(ls "${BUILD_DIR:-build}"/tumbleshot_*.deb)
echo "$deb"
