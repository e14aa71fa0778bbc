#!/usr/bin/env bash
# The desktop files validate, the MIME type compiles, and the .deb built from
# this build tree holds what an installed program needs and declares its
# dependencies. Usage: check_packaging.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
skip() { echo "SKIPPED: $*"; exit 77; }
for tool in desktop-file-validate appstreamcli update-mime-database cpack dpkg-deb; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "desktop entry"
desktop-file-validate "$src/packaging/org.wkalv.WKalv.desktop"
echo "metainfo"
appstreamcli validate --no-net "$src/packaging/org.wkalv.WKalv.metainfo.xml"

echo "MIME type"
mkdir -p "$tmp/mime/packages"
cp "$src/packaging/wkalv-mime.xml" "$tmp/mime/packages/org.wkalv.WKalv.xml"
update-mime-database "$tmp/mime"
test -f "$tmp/mime/application/x-wkalv-model.xml"
grep -q 'atomlocation(' "$tmp/mime/magic" || { echo "no content match for our first term"; exit 1; }

echo "command line without a display or a Qt platform"
nowin() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=none QT_PLUGIN_PATH=/nonexistent "$@"; }
test "$(nowin "$build/wkalv" --version)" = "WKalv 1.40"
nowin "$build/wkalv" --help | grep -q -- "--picture OUT"
set +e
nowin "$build/wkalv" --no-such-option 2>"$tmp/err"; code=$?
set -e
test "$code" = 2 && test "$(wc -l <"$tmp/err")" = 1
env -u DISPLAY -u QT_QPA_PLATFORM "$build/wkalv" --picture "$tmp/water.png" --size 640x360 \
    "$src/examples/water.dat" 2>"$tmp/err"
test ! -s "$tmp/err"
file "$tmp/water.png" | grep -q "640 x 360"

echo "launcher"
sh -n "$src/packaging/wkalv-desktop"

echo "package"
(cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >/dev/null)
deb=$(ls "$tmp"/pkg/*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/wkalv ./usr/bin/wkalv-desktop \
         ./usr/share/applications/org.wkalv.WKalv.desktop \
         ./usr/share/metainfo/org.wkalv.WKalv.metainfo.xml \
         ./usr/share/mime/packages/org.wkalv.WKalv.xml \
         ./usr/share/icons/hicolor/scalable/apps/org.wkalv.WKalv.svg \
         ./usr/share/wkalv/examples/water.dat; do
  grep -qx -- "$f" <<<"$contents" || { echo "missing from the package: $f"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6svg6 qt6-qpa-plugins; do
  grep -q "$d" <<<"$depends" || { echo "not declared: $d ($depends)"; exit 1; }
done
test "$(dpkg-deb -f "$deb" Package)" = wkalv
test "$(dpkg-deb -f "$deb" Version)" = "$(sed -n 's/^project(WKalv VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")"

echo "installed into a clean folder"
dpkg-deb -x "$deb" "$tmp/root"
test -x "$tmp/root/usr/bin/wkalv"
desktop-file-validate "$tmp/root/usr/share/applications/org.wkalv.WKalv.desktop"
echo "all good"
