#!/usr/bin/env bash
# Runs every case of long_text_bench in a process of its own, so that each
# resident-memory figure is that case's alone, REPEATS times (3), and prints
# the median time and memory of each.
# Usage: bench/platform/long_text_cases.sh [BENCH] [REPEATS]
#   BENCH  the benchmark program (build/bench/long_text_bench)
# On the offscreen platform unless QT_QPA_PLATFORM names another (under
# xvfb-run, say, with QT_QPA_PLATFORM=xcb).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bench=${1:-$root/build/bench/long_text_bench}
repeats=${2:-3}
[[ -x $bench ]] || { echo "no benchmark at $bench: build it first (scripts/build)" >&2; exit 2; }

cases=()
for step in paste key_at_end backspace_at_end caret_blink; do
  for args in 65536/0 262144/0 1048576/0 65536/1 262144/1 1048576/1 10485760/1; do
    cases+=("PasteKeyAndBlink/$step/$args")
  done
done
for length in 65536 262144 1048576 10485760; do cases+=("ErrorBoxForEntry/$length"); done

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
printf '%-40s %12s %8s\n' case ms rss_MB
for name in "${cases[@]}"; do
  times=() memory=()
  for ((i = 0; i < repeats; i++)); do
    line=$("$bench" --benchmark_filter="^$name/" 2>/dev/null | grep "^$name/" || true)
    [[ -n $line ]] || continue
    read -r _ time unit _ <<<"$line"
    [[ $unit == us ]] && time=$(awk -v t="$time" 'BEGIN {print t / 1000}')
    times+=("$time")
    memory+=("$(sed -n 's/.*rss_MB=\([0-9]*\).*/\1/p' <<<"$line")")
  done
  if ((${#times[@]} == 0)); then
    printf '%-40s %12s\n' "$name" n/a
  else
    printf '%-40s %12s %8s\n' "$name" "$(printf '%s\n' "${times[@]}" | median)" "$(printf '%s\n' "${memory[@]}" | median)"
  fi
done
