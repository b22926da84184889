#!/usr/bin/env bash
# Installs a build into a fresh prefix as `cmake --install` does for a player, checks that each file
# lands where the freedesktop layout puts it, validates the menu entry and the AppStream metainfo,
# then starts the installed game headless and checks it read the assets installed beside it.
# Usage: installed_tree_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/lanefire \
  share/applications/$id.desktop \
  share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg \
  share/lanefire/assets/localized_texts/LStrings.xml \
  share/lanefire/assets/scene/tuning.json; do
  [ -s "$prefix/$f" ] || fail "$f is missing from the installed tree"
done
[ -x "$prefix/bin/lanefire" ] || fail "bin/lanefire is not executable"
for size in 16 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
  [ -s "$png" ] || fail "no ${size}x$size icon"
  # The PNG header's width and height (big-endian, bytes 16-23) must be the folder's size.
  read -r w h <<<"$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')"
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x$size icon is ${w}x$h"
done
# Nothing of the build or the tests may come along: only the game, its data and the desktop files.
stray=$(cd "$prefix" && find . -type f ! -path './bin/lanefire' ! -path './share/lanefire/*' \
  ! -path './share/applications/*' ! -path './share/metainfo/*' ! -path './share/icons/hicolor/*')
[ -z "$stray" ] || fail "unexpected files installed: $stray"
# The screenshot the game took of itself is shipped, and any the metainfo names (a build given a
# homepage) is that one.
[ -s "$prefix/share/lanefire/screenshots/run.png" ] || fail "the game's screenshot is not installed"
shot=$(sed -n 's|.*<image[^>]*>https\?://[^<]*/\([^/<]*\.png\)</image>.*|\1|p' "$prefix/share/metainfo/$id.metainfo.xml")
[ -z "$shot" ] || [ -s "$prefix/share/lanefire/screenshots/$shot" ] || fail "the metainfo's screenshot '$shot' is not installed"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate rejected the menu entry"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" >"$prefix/appstream.log" 2>&1 ||
  { cat "$prefix/appstream.log" >&2; fail "appstreamcli rejected the metainfo"; }
grep -q "^Exec=lanefire" "$prefix/share/applications/$id.desktop" || fail "the menu entry does not start lanefire"

# Started from the prefix, away from the build tree, with nothing pointing it at the assets.
unset LANEFIRE_ASSETS
cd "$prefix"
"$prefix/bin/lanefire" --headless --seconds 1 --stats "$prefix/stats.json" --screenshot "$prefix/shot.png" \
  >"$prefix/run.log" 2>&1 || { cat "$prefix/run.log" >&2; fail "the installed game did not run"; }
grep -q "\"assetRoot\": \"$prefix/share/lanefire/assets\"" "$prefix/stats.json" ||
  fail "the installed game read its assets from elsewhere: $(grep assetRoot "$prefix/stats.json")"
if grep -q "Missing" "$prefix/run.log"; then cat "$prefix/run.log" >&2; fail "the installed game missed assets"; fi
[ -s "$prefix/shot.png" ] || fail "the installed game drew no screenshot"
echo "installed tree OK"
