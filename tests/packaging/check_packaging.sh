#!/usr/bin/env bash
# The desktop files validate, the MIME type claims our files by content, the
# command line behaves without a display, and the .deb built from this build
# tree holds what an installed program needs, declares its dependencies once
# each and passes lintian without an error or a warning.
# Usage: check_packaging.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
skip() { echo "SKIPPED: $*"; exit 77; }
for tool in desktop-file-validate appstreamcli update-mime-database cpack dpkg-deb lintian gio \
            man readelf; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

echo "desktop entry"
out=$(desktop-file-validate "$src/packaging/org.wkalv.WKalv.desktop" 2>&1) || fail "$out"
test -z "$out" || fail "desktop-file-validate says: $out"
# The program speaks German; so do its menu entry, its store page and its file type.
for key in 'GenericName\[de\]' 'Comment\[de\]' 'Keywords\[de\]'; do
  grep -q "^$key=" "$src/packaging/org.wkalv.WKalv.desktop" || fail "no $key in the desktop entry"
done
grep -q '<summary xml:lang="de">' "$src/packaging/org.wkalv.WKalv.metainfo.xml" ||
  fail "the metainfo has no German summary"
grep -q '<comment xml:lang="de">' "$src/packaging/wkalv-mime.xml" ||
  fail "the MIME type has no German name"
echo "metainfo"
appstreamcli validate --no-net "$src/packaging/org.wkalv.WKalv.metainfo.xml"
# No address that nobody serves.
if grep -Eq '<(url|image)' "$src/packaging/org.wkalv.WKalv.metainfo.xml"; then
  fail "the metainfo names an address"
fi
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
  "$src/packaging/org.wkalv.WKalv.metainfo.xml" || fail "the metainfo's licence"

echo "MIME type"
mkdir -p "$tmp/mime/packages"
cp "$src/packaging/wkalv-mime.xml" "$tmp/mime/packages/org.wkalv.WKalv.xml"
update-mime-database "$tmp/mime"
type_of() {
  XDG_DATA_HOME="$tmp" XDG_DATA_DIRS=/usr/share gio info -a standard::content-type "$1" 2>/dev/null |
    sed -n 's/.*standard::content-type: //p'
}
mkdir "$tmp/files"
# Each kind of file we write, under a name that says nothing: the long form
# as a new atom and as Open writes it, the short form with a positive and a
# negative first coordinate; and a text that is not ours.
printf 'atomlocation(1,l(0,0,0,0.37,0,0,0,1023),1)\r\n' >"$tmp/files/long.dat"
printf 'Kalveron(a(1,"H",o("1s",1,"no",0)))\r\n' >"$tmp/files/opened"
printf '1 1.000e-08 0.000e+00 0.000e+00 3.700e-09 1023 H 1\r\n' >"$tmp/files/short.dat"
printf '1 -2.560e-08 2.560e-08 2.560e-08 1.000e-08 -993 Na 0\r\n' >"$tmp/files/short2"
cp "$src/examples/nacl_cell.dat" "$src/examples/glycine.ami" "$tmp/files/"
for f in long.dat opened short.dat short2 nacl_cell.dat glycine.ami; do
  t=$(type_of "$tmp/files/$f")
  test "$t" = application/x-wkalv-model || fail "$f is $t"
done
printf '1 apple, 2 pears\n' >"$tmp/files/shopping.dat"
t=$(type_of "$tmp/files/shopping.dat")
test "$t" = text/plain || fail "shopping.dat is $t"
grep -q 'sub-class-of type="text/plain"' "$src/packaging/wkalv-mime.xml"

echo "command line without a display or a Qt platform"
# In English, whatever the desktop's language is; the German run comes below.
nowin() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=none \
      QT_PLUGIN_PATH=/nonexistent "$@"
}
test "$(nowin "$build/wkalv" --version)" = "WKalv 1.40"
test "$(nowin "$build/wkalv" -v)" = "WKalv 1.40"
nowin "$build/wkalv" -h | grep -q -- "--picture OUT"
expect_one_line() {  # CODE COMMAND...: exits with CODE, one line on standard error
  local code=$1
  shift
  set +e
  "$@" >/dev/null 2>"$tmp/err"
  local got=$?
  set -e
  test "$got" = "$code" || fail "$* exited $got, not $code: $(cat "$tmp/err")"
  test "$(wc -l <"$tmp/err")" = 1 || fail "$* said: $(cat "$tmp/err")"
}
expect_one_line 2 nowin "$build/wkalv" --no-such-option
# A window start without a display, and with one that is not there.
expect_one_line 1 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$build/wkalv"
expect_one_line 1 env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:97 "$build/wkalv"
expect_one_line 1 nowin "$build/wkalv" --export "$tmp/o.xyz" /nonexistent.dat
grep -q "No such file or directory" "$tmp/err" || fail "no reason: $(cat "$tmp/err")"
env -u DISPLAY -u QT_QPA_PLATFORM "$build/wkalv" --picture "$tmp/water.png" --size 640x360 \
    "$src/examples/water.dat" 2>"$tmp/err"
test ! -s "$tmp/err"
file "$tmp/water.png" | grep -q "640 x 360"
nowin "$build/wkalv" --export - --format xyz - <"$src/examples/water.dat" | head -1 | grep -qx 3

echo "command line under a German desktop"
german() { nowin env LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 "$@"; }
german "$build/wkalv" -h | head -1 | grep -q "^Aufruf: wkalv" || fail "--help is not German"
expect_one_line 2 german "$build/wkalv" --no-such-option
grep -q "unbekannte Option" "$tmp/err" || fail "not German: $(cat "$tmp/err")"
expect_one_line 1 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=de_DE.UTF-8 \
    LC_ALL=de_DE.UTF-8 "$build/wkalv"
grep -q "kein Fenster" "$tmp/err" || fail "not German: $(cat "$tmp/err")"
# What scripts read stays as it is.
test "$(german "$build/wkalv" --describe "$src/examples/nacl_cell.dat")" = \
     "$(nowin "$build/wkalv" --describe "$src/examples/nacl_cell.dat")" || fail "--describe changed"
test "$(german "$build/wkalv" --version)" = "$(nowin "$build/wkalv" --version)"
# The system's reason too, where the system has the German locale.
if locale -a 2>/dev/null | grep -qi '^de_DE\.utf8$'; then
  expect_one_line 1 german "$build/wkalv" --export "$tmp/o.xyz" /nonexistent.dat
  grep -q "lässt sich nicht öffnen: Datei oder Verzeichnis nicht gefunden" "$tmp/err" ||
      fail "not German: $(cat "$tmp/err")"
fi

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
         ./usr/share/man/man1/wkalv.1.gz ./usr/share/man/man1/wkalv-desktop.1.gz \
         ./usr/share/doc/wkalv/copyright ./usr/share/doc/wkalv/changelog.gz \
         ./usr/share/wkalv/examples/water.dat; do
  grep -qx -- "$f" <<<"$contents" || fail "missing from the package: $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6svg6 libqt6network6 qt6-qpa-plugins; do
  grep -q "$d" <<<"$depends" || fail "not declared: $d ($depends)"
done
twice=$(tr ',' '\n' <<<"$depends" | awk '{print $1}' | sort | uniq -d)
test -z "$twice" || fail "declared twice: $twice"
# Qt's German for the standard dialogs, which the program loads beside its own.
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qw qt6-translations-l10n <<<"$recommends" || fail "not recommended: qt6-translations-l10n ($recommends)"
test "$(dpkg-deb -f "$deb" Package)" = wkalv
test "$(dpkg-deb -f "$deb" Version)" = "$(sed -n 's/^project(WKalv VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")"

echo "installed into a clean folder"
root="$tmp/root"
dpkg-deb -x "$deb" "$root"
test -x "$root/usr/bin/wkalv"
desktop-file-validate "$root/usr/share/applications/org.wkalv.WKalv.desktop"
file "$root/usr/bin/wkalv" | grep -q ", stripped" || fail "not stripped: $(file "$root/usr/bin/wkalv")"
readelf -d "$root/usr/bin/wkalv" | grep -q "BIND_NOW\|FLAGS.*NOW" || fail "not linked with -z now"
readelf -lW "$root/usr/bin/wkalv" | grep -q GNU_RELRO || fail "no RELRO"
for size in 16 22 24 32 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/org.wkalv.WKalv.png"
  file "$png" | grep -q "PNG image data, $size x $size" || fail "icon $size: $(file "$png")"
done
# The manual pages list every option of --help, and man reads them cleanly.
for page in wkalv wkalv-desktop; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" \
        2>"$tmp/manerr")
  test ! -s "$tmp/manerr" || fail "man $page: $(cat "$tmp/manerr")"
  for option in $(nowin "$build/wkalv" --help | grep -oE '^  (-[a-zA-Z], )?-{1,2}[a-z-]+' |
                  sed 's/.*, //; s/^ *//'); do
    grep -q -- "$option" <<<"$out" || fail "man $page lacks $option"
  done
done

echo "lintian"
set +e
lintian --fail-on error,warning --display-info "$deb" 2>&1 | grep -v "running with root privileges" |
  tee "$tmp/lintian"
code=${PIPESTATUS[0]}
set -e
test "$code" = 0 || fail "lintian found errors or warnings"
if grep -E '^[EW]:' "$tmp/lintian"; then fail "lintian found errors or warnings"; fi
echo "all good"
