#!/usr/bin/env bash
# Counts the instructions of one 40000-point conversion of each input kind
# with callgrind (whole process, start-up included), with the same answers as
# the timed runs. Counts are repeatable where wall times are not.
#   count_instructions.sh POWCONV WORKDIR
set -euo pipefail
powconv=$(realpath "$1")
cd "$2"
for case in "Siemens bench_siemens 2" "Daresbury bench_dbw 1"; do
  set -- $case
  label=$1 base=$2 kind=$3
  printf '%s\n%s\n0\n1\n1\n0\n0.002\n1\n0\n' "$base" "$kind" >"$base.answers"
  rm -f "$base".rit "$base".uxd "$base".rig "$base".udf
  valgrind --tool=callgrind --callgrind-out-file="callgrind.$base.out" "$powconv" <"$base.answers" >/dev/null 2>"callgrind.$base.log"
  count=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "callgrind.$base.log")
  printf '%-10s instructions %6.2f M   (callgrind; profile in %s)\n' "$label" "$(awk -v c="$count" 'BEGIN { print c / 1e6 }')" "$PWD/callgrind.$base.out"
done
