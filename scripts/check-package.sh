#!/usr/bin/env bash
# Installs the game's .deb as a player would, checks its menu entry and metainfo, plays one
# match headless from / with a fresh home, and removes it again: nothing of it may stay behind.
# Needs root (or sudo); leaves the package removed.
#
#   scripts/check-package.sh build/tumbleshot_1.0.0_amd64.deb
set -euo pipefail
deb=${1:?usage: check-package.sh DEB}
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
scratch=$(mktemp -d)
trap '$sudo apt-get remove -y -qq tumbleshot >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"
case "$deb" in /*) ;; *) deb=./$deb ;; esac
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" >"$scratch/install.log" 2>&1 ||
  fail "does not install: $(tail -c 400 "$scratch/install.log")"
dpkg -L tumbleshot >"$scratch/files"
desktop-file-validate "$(grep -E '^/usr/share/applications/.*\.desktop$' "$scratch/files")"
appstreamcli validate --no-net "$(grep -E '^/usr/share/metainfo/.*\.xml$' "$scratch/files")" >/dev/null ||
  fail "the metainfo is not valid"
grep -qE '^/usr/share/icons/hicolor/.*/apps/tumbleshot\.png$' "$scratch/files" || fail "no icon"
(cd / && HOME="$scratch/home" XDG_DATA_HOME='' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout 120 /usr/bin/tumbleshot --headless --autoplay >"$scratch/play.log" 2>&1) ||
  fail "does not play: $(tail -c 400 "$scratch/play.log")"
grep -q '^result: ' "$scratch/play.log" || fail "printed no result"
[ -f "$scratch/home/.local/share/tumbleshot/prefs.sqlite3" ] || fail "kept no data in the XDG folder"
$sudo apt-get remove -y -qq tumbleshot >/dev/null
while read -r path; do
  [ -d "$path" ] || [ ! -e "$path" ] || fail "$path is left after removal"
done <"$scratch/files"
[ ! -e /usr/share/tumbleshot ] || fail "/usr/share/tumbleshot is left after removal"
echo "check-package: $(basename "$deb") installs, validates, plays from / and removes cleanly"
