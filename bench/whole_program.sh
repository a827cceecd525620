#!/usr/bin/env bash
# The whole yagu process, counted with callgrind (instructions are the same
# on every run, unlike times) and measured for peak memory, in each encoding:
#   - start-up: empty input (the title screen, then the end-of-input notice);
#   - per pitch: long inputs of fouls ("7 7 7" never matches, so the game
#     stays in its first half-inning), (count(20,000) - count(1,000)) / 19,000;
#   - one whole game: 4,000 pseudo-random lines of three numbers 0-4, with the
#     clock fixed by preloading fixed_clock.so, so the game is the same each run;
#     a static program takes no preload and reads the real clock, whose second
#     chooses the game, so for one the figure is left out ("-");
#   - peak RSS from /usr/bin/time for 1,000 and 1,000,000 pitches of fouls.
# Output goes to /dev/null. UTF-8 is LC_ALL=C.UTF-8, CP949 LC_ALL=C, and that
# is the program's whole environment: the C library's start-up reads every
# variable, so the counts would otherwise follow the caller's environment.
#
#   bench/whole_program.sh [--rss-max N] [path/to/yagu]
#
# --rss-max N measures peak memory only for inputs of at most N pitches.
# Only a broken run fails the script, never a figure.
set -euo pipefail

rss_max=1000000
if [[ ${1:-} == --rss-max ]]; then
  rss_max=$2
  shift 2
fi
program=${1:-build/default/src/yagu}
[[ -x $program ]] || { echo "whole_program.sh: no program at $program" >&2; exit 2; }

for tool in valgrind /usr/bin/time iconv readelf; do
  command -v "$tool" >/dev/null || { echo "whole_program.sh: $tool is missing" >&2; exit 2; }
done
valgrind=$(command -v valgrind)

# A dynamic program names the loader that preloads the fixed clock.
clock_shim=
if LC_ALL=C readelf -lW "$program" | grep -q '^ *INTERP '; then
  clock_shim=$(dirname "$program")/../bench/fixed_clock.so
  [[ -f $clock_shim ]] || { echo "whole_program.sh: no fixed clock at $clock_shim" >&2; exit 2; }
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fouls() {  # pitches, file
  awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) print "7 7 7" }' >"$2"
}
fouls 1000 "$work/1000"
fouls 20000 "$work/20000"
fouls 1000000 "$work/1000000"
: >"$work/empty"
# The same lines on every machine: a Park-Miller generator, exact in awk's doubles.
awk 'BEGIN { s = 20261218; for (i = 0; i < 12000; i++) { s = (s * 16807) % 2147483647;
  printf "%d%s", s % 5, (i % 3 == 2) ? "\n" : " " } }' >"$work/game"

# A run must end as its input says: on empty input or fouls the game stops
# at the end of its input (status 1, the notice), a whole game at its verdict.
check_run() {  # locale, status, stderr file, expected status
  local notice
  notice=$(printf '입력이 끝나 게임을 중단합니다. \n')
  [[ $1 == C ]] && notice=$(printf '%s' "$notice" | iconv -f UTF-8 -t CP949)
  if [[ $2 != "$4" ]] || { [[ $4 == 1 ]] && [[ $(<"$3") != "$notice" ]]; } ||
    { [[ $4 == 0 ]] && [[ -s $3 ]]; }; then
    echo "whole_program.sh: broken run (status $2): $(head -c 300 "$3")" >&2
    exit 1
  fi
}

instructions() {  # locale, input file, expected status, [object to preload]
  local status=0
  # valgrind hands LD_PRELOAD on to the program it runs.
  env -i LC_ALL="$1" ${4:+LD_PRELOAD="$4"} "$valgrind" --tool=callgrind \
    --callgrind-out-file=/dev/null --log-file="$work/callgrind.log" "$program" <"$2" \
    >/dev/null 2>"$work/err" || status=$?
  check_run "$1" "$status" "$work/err" "$3"
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/callgrind.log"
}

peak_rss() {  # locale, input file
  local status=0
  env -i LC_ALL="$1" /usr/bin/time -f '%M' -o "$work/rss" "$program" <"$2" >/dev/null \
    2>"$work/err" || status=$?
  check_run "$1" "$status" "$work/err" 1
  tail -n 1 "$work/rss"
}

printf '%-8s %12s %12s %12s %16s %16s\n' encoding start-up per_pitch whole_game \
  rss_1000_kb rss_1000000_kb
for locale in C.UTF-8 C; do
  name=UTF-8
  [[ $locale == C ]] && name=CP949
  startup=$(instructions "$locale" "$work/empty" 1)
  short=$(instructions "$locale" "$work/1000" 1)
  long=$(instructions "$locale" "$work/20000" 1)
  per_pitch=$(((long - short) / 19000))
  game=-
  if [[ -n $clock_shim ]]; then
    game=$(instructions "$locale" "$work/game" 0 "$(realpath "$clock_shim")")
  fi
  rss_short=$(peak_rss "$locale" "$work/1000")
  rss_long=-
  ((1000000 <= rss_max)) && rss_long=$(peak_rss "$locale" "$work/1000000")
  printf '%-8s %12s %12s %12s %16s %16s\n' "$name" "$startup" "$per_pitch" "$game" \
    "$rss_short" "$rss_long"
done
