#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop, a file manager and a user
# find there. Arguments: the build folder, the project version, the list of files to install.
set -uo pipefail
build=$1 version=$2 expected=$3
id=org.klatkarz.Klatkarz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null || {
  echo "FAIL: cmake --install" >&2
  exit 1
}

# Exactly the listed files: nothing missing, nothing left over from the build.
diff <(LC_ALL=C sort "$expected") <(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort) ||
  fail "installed files differ from the list (< listed, > installed)"

desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
for line in "Exec=klatkarz %F" "Icon=$id" "Categories=AudioVideo;Video;" "Type=Application"; do
  grep -qxF "$line" "$desktop" || fail "desktop entry lacks '$line'"
done
for key in Comment GenericName; do
  grep -q "^$key=" "$desktop" || fail "desktop entry lacks an English $key"
  grep -q "^$key\[pl\]=" "$desktop" || fail "desktop entry lacks a Polish $key"
done
# A type shared-mime-info does not know is never offered by a file manager.
mimetypes=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | grep .)
for type in text/x-microdvd application/x-subrip text/plain; do
  grep -qxF "$type" <<<"$mimetypes" || fail "desktop entry does not open $type"
done
for type in $mimetypes; do
  grep -qxF "$type" /usr/share/mime/types || fail "MIME type $type is unknown to shared-mime-info"
done

metainfo=$prefix/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || {
  cat "$work/appstream.log" >&2
  fail "appstreamcli validate"
}
for text in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
  "<icon type=\"stock\">$id</icon>" "<release version=\"$version\"" '<screenshot type="default">' \
  '<p xml:lang="pl">' '<summary xml:lang="pl">'; do
  grep -qF "$text" "$metainfo" || fail "metainfo lacks $text"
done

# Each PNG holds the size its folder names (width and height are big-endian at byte 16).
for png in "$prefix"/share/icons/hicolor/*x*/apps/$id.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "${w}x${h}" = "$size" ] || fail "$png is ${w}x${h}, not $size"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"

# The man pages format without a warning.
for page in "$prefix"/share/man/man1/*.1; do
  warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

# The installed programs start from the prefix alone.
for program in klatkarz klatkarz-batch; do
  if missing=$(ldd "$prefix/bin/$program" | grep 'not found'); then
    fail "$program misses libraries: $missing"
  fi
done
if missing=$(ldd "$prefix/lib/klatkarz/libklatkarz-audio.so" | grep 'not found'); then
  fail "the audio library misses libraries: $missing"
fi
# The installed batch tool finds the audio library from its own folder.
printf '{1}{2}a\n' >"$work/one.txt"
err=$("$prefix/bin/klatkarz-batch" sync --video "$work/missing.mkv" "$work/one.txt" 2>&1 >/dev/null)
grep -q 'biblioteki dźwięku' <<<"$err" && fail "klatkarz-batch sync could not open the audio library: $err"
# --version and --help answer without any display.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/klatkarz" --version)
[ $? -eq 0 ] && [[ $out == "Klatkarz $version (build "* ]] ||
  fail "klatkarz --version printed '$out', not version $version"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/klatkarz" --help)
[ $? -eq 0 ] && [ "$(head -n1 <<<"$out")" = "Użycie: klatkarz [opcje] [plik...]" ] ||
  fail "klatkarz --help printed '$out'"
# Qt takes its own options first; only ours are judged, and an unknown one is refused.
err=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/klatkarz" -platform offscreen --bogus 2>&1 >/dev/null)
status=$?
[ $status -eq 2 ] || fail "klatkarz --bogus exited with $status, not 2"
# Qt may add its own warnings; ours are whole lines.
refusal=$(grep -E '^(klatkarz:|Więcej:)' <<<"$err")
[ "$refusal" = $'klatkarz: nieznana opcja --bogus\nWięcej: klatkarz --help' ] ||
  fail "klatkarz --bogus said '$err'"

batch_help=$("$prefix/bin/klatkarz-batch" --help)
[ $? -eq 0 ] && [[ $batch_help == "Użycie: klatkarz-batch "* ]] ||
  fail "klatkarz-batch --help printed '$batch_help'"
# Every command the tool knows is described in its man page.
batch_page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$prefix/share/man/man1/klatkarz-batch.1" 2>/dev/null)
commands=$(sed -n '/^Polecenia:/,/^$/p' <<<"$batch_help" | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p')
[ -n "$commands" ] || fail "no commands found in klatkarz-batch --help"
for command in $commands; do
  grep -qE "^ +$command( |$)" <<<"$batch_page" || fail "man klatkarz-batch lacks $command"
done

# The window opens a subtitle file and keeps running.
mkdir -p "$work/config"
printf '{10}{50}Pierwszy|napis\r\n{60}{90}Drugi\r\n' >"$work/napisy.txt"
XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen timeout 3 \
  "$prefix/bin/klatkarz" "$work/napisy.txt" >"$work/window.log" 2>&1
status=$?
[ $status -eq 124 ] || {
  cat "$work/window.log" >&2
  fail "klatkarz with a file ended by itself (status $status)"
}

[ $failures -eq 0 ] || exit 1
echo "installed tree: all checks passed"
