#!/usr/bin/env bash
# Packs the build into a .deb and checks its files, its control fields and its binaries.
# Arguments: the build folder, the project version, the list of installed files, the source folder.
set -uo pipefail
build=$1 version=$2 expected=$3 source=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack" >&2
  exit 1
}
debs=("$work"/klatkarz_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || {
  echo "FAIL: cpack made no single klatkarz_*.deb" >&2
  exit 1
}
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "klatkarz_${version}_${arch}.deb" ] || fail "package named $(basename "$deb")"

# The files under /usr are the installed tree's, nothing else.
diff <(sed 's|^|usr/|' "$expected" | LC_ALL=C sort) \
  <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | LC_ALL=C sort) ||
  fail "package files differ from the list (< listed, > packed)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = klatkarz ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"

depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
# The libmpv package must hold the soname the player opens first, which no linker sees.
soname=$(grep -o 'libmpv\.so\.[0-9]*' "$source/src/video/mpv_library.cpp" | head -n1)
mpv_package=$(dpkg -S "*/$soname" 2>/dev/null | head -n1 | cut -d: -f1)
[ -n "$mpv_package" ] || fail "no installed package holds $soname"
# The linked libraries must come from dpkg-shlibdeps, the Qt translations by name.
for name in "$mpv_package" qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6 \
  libqt6openglwidgets6 libstdc++6 libc6; do
  grep -qxF "$name" <<<"$names" || fail "Depends lacks $name: $depends"
done
[ -z "$(sort <<<"$names" | uniq -d)" ] || fail "Depends names a package twice: $depends"

# The programs are stripped and executable.
dpkg-deb -x "$deb" "$work/root"
for program in klatkarz klatkarz-batch; do
  file=$work/root/usr/bin/$program
  [ -x "$file" ] || fail "$program is not executable"
  if readelf -S "$file" | grep -qE '\.symtab|\.debug_'; then fail "$program is not stripped"; fi
done

[ $failures -eq 0 ] || exit 1
echo "package $(basename "$deb"), $(stat -c %s "$deb") bytes"
echo "Depends: $depends"
