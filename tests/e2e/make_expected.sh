#!/usr/bin/env bash
# Records what the program does now as the expected result of one case:
#   tests/e2e/make_expected.sh CASE_FOLDER
# Read every byte of what it writes before committing it: a case is only worth
# something once a person has checked it against what the program must do.
set -euo pipefail
case_dir=$(cd "$1" && pwd)
binary=$(cd "$(dirname "$0")/../.." && pwd)/build/powconv
work=$(mktemp -d)
[ -d "$case_dir/input" ] && cp -r "$case_dir/input/." "$work/"
set +e
(cd "$work" && "$binary" < "$case_dir/answers" > "$work/.stdout" 2> "$work/.stderr")
status=$?
set -e
mkdir -p "$case_dir/expected/files"
cp "$work/.stdout" "$case_dir/expected/stdout"
[ "$status" -ne 0 ] && echo "$status" > "$case_dir/expected/status"
for f in "$work"/*; do
  name=$(basename "$f")
  [ -f "$case_dir/input/$name" ] && cmp -s "$f" "$case_dir/input/$name" && continue
  cp "$f" "$case_dir/expected/files/$name"
done
echo "status $status; stderr:"; cat "$work/.stderr"
rm -rf "$work"
