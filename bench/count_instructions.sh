#!/usr/bin/env bash
# Counts the instructions of one 40000-point conversion of each input kind
# with callgrind (whole process, start-up included), with the same answers as
# the timed runs. Counts are repeatable where wall times are not.
#   count_instructions.sh POWCONV WORKDIR [INSTRUMENTS]
# With INSTRUMENTS, the folder of the real instrument files, it then counts
# the command-line conversion of three of them as well.
set -euo pipefail
powconv=$(realpath "$1")
instruments=${3:+$(realpath "$3")}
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

# Real instrument files converted on the command line with no kind given,
# into the four default files: the whole run, every process it starts counted.
if [ -n "$instruments" ] && [ -d "$instruments" ]; then
  mkdir -p instruments
  for file in Scan_C1.xrdml Cu3Au-1.raw example_ocx.xy; do
    cp "$instruments/$file" instruments/
    rm -f instruments/*.rit instruments/*.uxd instruments/*.rig instruments/*.udf instruments/callgrind.*
    valgrind --tool=callgrind --trace-children=yes --callgrind-out-file="instruments/callgrind.$file.%p.out" \
      --log-file="instruments/callgrind.$file.%p.log" "$powconv" -q "instruments/$file" >/dev/null 2>&1 &&
      status=0 || status=$?
    count=$(cat instruments/callgrind."$file".*.log | sed -n 's/.*Collected : \([0-9]*\).*/\1/p' | awk '{ s += $1 } END { print s }')
    # A scan whose grid the fixed layouts cannot print ends with 121 and
    # writes none of them: its count is then of the reading and the checks.
    printf '%-14s instructions %6.2f M   (callgrind, every process; %s; status %s)\n' "$file" \
      "$(awk -v c="$count" 'BEGIN { print c / 1e6 }')" "$(ls instruments/callgrind."$file".*.log | wc -l) process(es)" "$status"
  done
fi
