#!/usr/bin/env bash
# Builds the Debian package and reads it back: the programs, the shipped files and the
# manual pages under /usr, and Depends naming the packages of the shared libraries quill3
# links (worked out by dpkg-shlibdeps).
#   deb_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/*.deb)
contents=$(dpkg-deb -c "$deb")
for file in usr/bin/quill3 usr/bin/quill3-db usr/bin/quill3-report \
  usr/share/quill3/quill3.rsc usr/share/quill3/quill3.hlp usr/share/quill3/orvos_list.txt \
  usr/share/man/man1/quill3.1.gz usr/share/man/man1/quill3-report.1.gz \
  usr/share/man/man1/quill3-db.1.gz; do
  grep -q " \./$file\$" <<<"$contents" || fail "$file is not in the package"
done

depends=$(dpkg-deb -f "$deb" Depends)
# Every shared library quill3 needs itself comes from a package the Depends name (the
# libraries those need come with their own packages).
libraries=$(ldd "$build/quill3")
for name in $(readelf -d "$build/quill3" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
  lib=$(awk -v name="$name" '$1 == name && $3 ~ /^\// {print $3}' <<<"$libraries")
  [ -n "$lib" ] || continue
  owner=$(dpkg -S "$(readlink -f "$lib")" 2>/dev/null || dpkg -S "$lib" 2>/dev/null || true)
  owner=$(head -1 <<<"$owner" | cut -d: -f1)
  [ -n "$owner" ] || fail "no package owns $lib"
  grep -qxF -- "$owner" <<<"$(tr ',' '\n' <<<"$depends" | awk '{print $1}')" ||
    fail "Depends ($depends) lacks $owner for $name"
done
[ "$(dpkg-deb -f "$deb" Package)" = quill3 ] || fail "the package is not called quill3"

# Unpacked anywhere, quill3 finds its resource file in usr/share/quill3 (exit code 1 for the
# missing terminal, not 5 for a missing resource file).
dpkg-deb -x "$deb" "$work/root"
set +e
QUILL3_HOME=$work/home "$work/root/usr/bin/quill3" </dev/null >"$work/start" 2>&1
code=$?
set -e
[ "$code" -eq 1 ] || fail "the packaged quill3 exited with $code: $(cat "$work/start")"
echo "$(basename "$deb"): Depends: $depends"
