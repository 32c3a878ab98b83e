#!/usr/bin/env bash
# Start-up of the Windows build under wine, as a user meets it: the program
# against a minimal window of the system's own controls (the floor wine
# gives any program), alternated, each timed from outside by x_watch on a
# private Xvfb with no window manager, and the medians side by side:
#
#   map_ms     exec of wine to the main window mapped
#   paint_ms   to the first drawing into it
#   settled_ms to its drawing settled (nothing drawn for 200 ms)
#
# Both run in one wine session kept up between them (tests/lib/wine-server),
# so that neither pays for booting wine.
#
# Usage: bench/startup/measure_wine.sh [--runs N] [--build DIR]
#   --runs    timed start-ups of each after one warm-up (10)
#   --build   the Windows build folder (build-windows)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/bench/startup
runs=10
build=$root/build-windows
while (($#)); do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
build=$(cd "$build" && pwd)
program=$build/Kotorina.exe minimal=$build/bench/minimal_window_win32.exe
for exe in "$program" "$minimal"; do
  [[ -f $exe ]] || { echo "no $exe: scripts/build-windows builds it" >&2; exit 2; }
done

tools=$root/build/bench-startup
watch=$tools/x_watch
mkdir -p "$tools"
if [[ ! -x $watch || $here/x_watch.c -nt $watch ]]; then
  gcc -O2 -Wall -Wextra -o "$watch" "$here/x_watch.c" $(pkg-config --cflags --libs x11 xdamage xtst)
fi

. "$root/tests/lib/desktop.sh"
. "$root/tests/lib/wine.sh"
kt_wine_use "$build/wine-prefix"
kt_wine_default_locale
bash "$root/tests/lib/wine-server" start "$WINEPREFIX" "$build/tests/windows/desktop-probe.exe"
kt_on_exit "bash '$root/tests/lib/wine-server' stop '$WINEPREFIX'"
kt_start_x
kt_tmpdir tmp
results=$tmp/results
: >"$results"
echo "display $DISPLAY, $runs runs each after a warm-up" >&2

field() { sed -n "s/.*$1=\([^ ]*\).*/\1/p" <<<"$2"; }

run_once() { # NAME EXE KEEP(0 = warm-up)
  local name=$1 exe=$2 keep=$3 watcher line metric
  : >"$tmp/launch"
  "$watch" launch --quiet-ms 200 -- wine "$exe" >"$tmp/launch" 2>>"$tmp/$name.log" &
  watcher=$!
  kt_poll 60 grep -q 'settled_ms=' "$tmp/launch" || kt_fail "$name did not report a window"
  line=$(cat "$tmp/launch")
  [[ $(field paint_ms "$line") != -1.000 ]] || kt_fail "$name never painted: $line"
  if ((keep)); then
    for metric in map_ms paint_ms settled_ms; do
      echo "$name $metric $(field "$metric" "$line")" >>"$results"
    done
  fi
  # wine runs the program in the process it was started as; the session
  # tidies up after it.
  kill "$(field pid "$line")" 2>/dev/null || true
  wait "$watcher" || true
}

run_once minimal "$minimal" 0
run_once kotorina "$program" 0
for ((i = 1; i <= runs; i++)); do
  # Alternate which goes first, so that neither always follows the other.
  if ((i % 2)); then
    run_once minimal "$minimal" 1
    run_once kotorina "$program" 1
  else
    run_once kotorina "$program" 1
    run_once minimal "$minimal" 1
  fi
  echo "run $i/$runs done" >&2
done

median() { # NAME METRIC
  awk -v n="$1" -v m="$2" '$1 == n && $2 == m {print $3}' "$results" | sort -g | awk '
    {v[NR] = $1}
    END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
printf '\n%-12s %12s %12s %8s\n' "median of" "minimal" "kotorina" "ratio"
for metric in map_ms paint_ms settled_ms; do
  a=$(median minimal "$metric") b=$(median kotorina "$metric")
  printf '%-12s %12s %12s %8s\n' "$metric" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.2f", b / a}')"
done
