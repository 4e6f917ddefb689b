#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the programs from there, far from the
# build folder: quill3 prints its usage and finds its resource file in share/quill3,
# quill3-db makes a small story, quill3-report lists it and writes its outline.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/quill3 bin/quill3-db bin/quill3-report \
  share/quill3/quill3.rsc share/quill3/quill3.hlp share/quill3/orvos_list.txt \
  share/man/man1/quill3.1.gz share/man/man1/quill3-report.1.gz share/man/man1/quill3-db.1.gz; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done
for page in quill3 quill3-report quill3-db; do
  warnings=$(zcat "$prefix/share/man/man1/$page.1.gz" | LC_ALL=C.UTF-8 groff -man -t -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$page(1): $warnings"
done

export QUILL3_HOME=$work/home
set +e
"$prefix/bin/quill3" /? >"$work/usage" 2>&1
code=$?
set -e
[ "$code" -eq 2 ] || fail "quill3 /? exited with $code"
[ "$(sed -n 1p "$work/usage")" = "Command line syntax:" ] || fail "quill3 /? printed: $(cat "$work/usage")"
[ "$(sed -n 2p "$work/usage")" = "$prefix/bin/quill3" ] || fail "quill3 /? named $(sed -n 2p "$work/usage")"

# Without a terminal quill3 stops after reading its resource file: exit code 1, not 5.
set +e
"$prefix/bin/quill3" </dev/null >"$work/start" 2>&1
code=$?
set -e
[ "$code" -eq 1 ] || fail "quill3 without a terminal exited with $code: $(cat "$work/start")"
grep -q "Initialization failed" "$work/start" || fail "quill3 said: $(cat "$work/start")"

# A story with a title and one protagonist, made record by record.
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
text() { printf '%02x%02x%s' $((${#1} & 255)) $((${#1} >> 8)) "$(hex "$1")"; }
list="0100""01000000"$(printf '0%.0s' $(seq 1 792))  # count 1, ID 1, 99 empty slots
cat >"$work/story.script" <<EOF
add Q000010000000000 $(text "The Long Night")
add POINT_ID_0000000001 $(text "Vera")
add POINTLIST_00016 $list
add Q000160000000000 0000
EOF
mkdir -p "$work/stories"
"$prefix/bin/quill3-db" apply "$work/stories/heist.sto" "$work/story.script" >/dev/null ||
  fail "quill3-db could not make the story"

"$prefix/bin/quill3-report" "$work/stories/heist.sto" --list >"$work/list" ||
  fail "quill3-report --list failed"
expected="Answered questions (2):
   1 Title
  16 Protagonist(s)
Characters (1):
  Protagonist: Vera"
[ "$(cat "$work/list")" = "$expected" ] || fail "quill3-report --list printed: $(cat "$work/list")"

"$prefix/bin/quill3-report" "$work/stories/heist.sto" || fail "quill3-report failed"
grep -q "^The Long Night$" "$work/stories/heist.oul" || fail "the outline lacks the title"
echo "installed programs run from $prefix"
