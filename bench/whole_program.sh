#!/usr/bin/env bash
# The whole yagu process on long inputs of fouls ("7 7 7" never matches, so
# the game stays in its first half-inning), output to /dev/null. For each size
# it prints the best wall time of three runs, the instructions per pitch
# counted by callgrind, and the peak resident memory from /usr/bin/time.
#
#   bench/whole_program.sh [--callgrind-max N] [path/to/yagu]
#
# Instructions are counted only for inputs of at most N pitches (all of them
# by default). "whole/pitch" is the whole process's count divided by the
# pitches; "marginal/pitch" first takes off the count of a run on empty input
# (start-up, title screen and exit). The game runs in the C locale, so its
# texts are CP949. Only a broken run fails the script, never a figure.
set -euo pipefail

callgrind_max=1000000
if [[ ${1:-} == --callgrind-max ]]; then
  callgrind_max=$2
  shift 2
fi
program=${1:-build/default/src/yagu}
[[ -x $program ]] || { echo "whole_program.sh: no program at $program" >&2; exit 2; }
sizes=(1000 100000 1000000)

for tool in valgrind /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "whole_program.sh: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Input that ends before the verdict: the game must read all of it, then
# say so on standard error and exit with status 1.
notice=$(printf '입력이 끝나 게임을 중단합니다. \n' | iconv -f UTF-8 -t CP949)
check_run() {  # status, stderr file
  if [[ $1 != 1 || $(<"$2") != "$notice" ]]; then
    echo "whole_program.sh: broken run (status $1): $(head -c 300 "$2")" >&2
    exit 1
  fi
}

# Instructions of the whole process on an input file.
instructions() {
  local status=0
  LC_ALL=C valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    --log-file="$work/callgrind.log" "$program" <"$1" >/dev/null 2>"$work/err" || status=$?
  check_run "$status" "$work/err"
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/callgrind.log"
}

: >"$work/empty"
startup=$(instructions "$work/empty")

printf '%10s %10s %12s %15s %14s\n' pitches wall_s whole/pitch marginal/pitch peak_rss_kb
for size in "${sizes[@]}"; do
  awk -v n="$size" 'BEGIN { for (i = 0; i < n; i++) print "7 7 7" }' >"$work/input"

  best=
  for _ in 1 2 3; do
    status=0
    start=$(date +%s%N)
    LC_ALL=C /usr/bin/time -f '%M' -o "$work/rss" "$program" <"$work/input" >/dev/null \
      2>"$work/err" || status=$?
    end=$(date +%s%N)
    check_run "$status" "$work/err"
    elapsed=$((end - start))
    [[ -z $best || $elapsed -lt $best ]] && best=$elapsed
  done
  wall=$(awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }')
  rss=$(tail -n 1 "$work/rss")

  whole=- marginal=-
  if ((size <= callgrind_max)); then
    total=$(instructions "$work/input")
    whole=$(awk -v t="$total" -v n="$size" 'BEGIN { printf "%.0f", t / n }')
    marginal=$(awk -v t="$total" -v s="$startup" -v n="$size" 'BEGIN { printf "%.0f", (t - s) / n }')
  fi
  printf '%10s %10s %12s %15s %14s\n' "$size" "$wall" "$whole" "$marginal" "$rss"
done
printf 'start-up and exit on empty input: %s instructions\n' "$startup"
