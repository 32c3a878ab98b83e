#!/usr/bin/env bash
# Measures the whole program as a user meets it, under a private Xvfb with no
# window manager, alternating with a minimal Qt 6 window that has the same
# controls (the toolkit's floor), and prints the medians side by side:
#
#   start-up      exec to the main window mapped, to its first paint, and
#                 to its drawing settled (nothing drawn for 200 ms)
#   memory        resident set once the window is idle
#   idle          system calls and CPU time over 10 s with the window shown,
#                 unfocused, then with the first entry focused (counted from
#                 10 s after the focus arrived, the last input)
#   dialog        button click to the result dialog mapped and painted, for
#                 the first click and for later ones
#
# Usage: bench/startup/measure.sh [--runs N] [--idle-runs N] [--clicks N]
#                                 [--program PATH] [--build DIR] [--phases]
#   --runs       timed start-ups of each program after one warm-up (10)
#   --idle-runs  how many of those runs also measure idleness, 40 s each (3;
#                0 with --phases)
#   --clicks     clicks per run: the first and the later ones (5)
#   --program    the program to measure (build/app/kotorina; with --phases,
#                the phase build, which the script makes)
#   --build      where the watcher and the minimal window are built
#                (build/bench-startup)
#   --phases     measure the phase builds instead: the program configured
#                with -DKOTORINA_PHASE_MARKS=ON (built in build/bench-phases,
#                only its executable) and the minimal window with the same
#                marks, each writing when it passes each phase
#                (platform/phase_marks.h); after the usual table comes the
#                phase table (phase_table.awk): when each mark came, the step
#                before it and the main thread's CPU time in that step. The
#                program's marks, in order:
#                  main           exec to main(): loading, relocations
#                  toolkit        Qt's application object (the display)
#                  translations   Qt's own Japanese texts
#                  fonts          fontconfig's configuration loaded (begun
#                                 on a thread of its own before the toolkit)
#                  settings       the locale's decimal separator
#                  application    the application object, its title and icon
#                  hooks          picture classes, session and display watch
#                  form_window    the main window and its font
#                  form_controls  its controls, the logo decoded
#                  form_arranged  tab order, stacking, size
#                  forms          the program's windows all built
#                  shown          the main window shown (its native window
#                                 made and mapped)
#                  paint          its first paint begins
#                  click          the button's click handler begins
#                  box_open       the calculation done, the box begins
#                  box_measures   its font, units, frame and icon measured
#                  box_text       its text laid out
#                  box_built      its controls placed, its size set
#                  box_shown      its native window made and mapped
#                  box_placed     centred, the focus on its button
#                  box_paint      its first paint begins
#                and "mapped" and "painted" as x_watch sees them. The minimal
#                window marks main, toolkit, form_controls, shown, paint and
#                click. Marks are no timing figures of the program's own: the
#                usual table with --phases is the phase builds', a little
#                slower; compare before and after with --phases on both.
# Before the clicks the scores of the three rounds are typed, select-all and
# type, Tab between them (--scores "90 85 95"; the ratings keep their valid
# prefilled values), so that the click shows the result rather than the error
# box; --scores "" times the error box instead. The click lands at
# --click-at X Y inside the window (57 129: the middle of the calculate
# button at 96 dpi). Where no dialog appears, "n/a".
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/bench/startup
runs=10 idle_runs=3 clicks=5
program=
build=$root/build/bench-startup
click_x=57 click_y=129
scores="90 85 95"
phases=0
while (($#)); do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --idle-runs) idle_runs=$2; idle_given=1; shift 2 ;;
    --phases) phases=1; shift ;;
    --clicks) clicks=$2; shift 2 ;;
    --program) program=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --click-at) click_x=$2 click_y=$3; shift 3 ;;
    --scores) scores=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
if ((phases)); then
  [[ -n ${idle_given:-} ]] || idle_runs=0
  if [[ -z $program ]]; then
    # Only the executable: the phase build needs none of the tests.
    phase_build=$root/build/bench-phases
    if [[ ! -f $phase_build/CMakeCache.txt ]]; then
      cmake -S "$root" -B "$phase_build" -G Ninja -DKOTORINA_PHASE_MARKS=ON -DBUILD_TESTING=OFF >/dev/null
    fi
    cmake --build "$phase_build" --target kotorina -- --quiet
    program=$phase_build/app/kotorina
  fi
fi
program=${program:-$root/build/app/kotorina}
[[ -x $program ]] || { echo "no program at $program: build it first (scripts/build)" >&2; exit 2; }

# --- the tools: built here, not by CMake, so the benchmark stands alone -----
mkdir -p "$build"
watch=$build/x_watch minimal=$build/minimal_window
if [[ ! -x $watch || $here/x_watch.c -nt $watch ]]; then
  gcc -O2 -Wall -Wextra -o "$watch" "$here/x_watch.c" $(pkg-config --cflags --libs x11 xdamage xtst)
fi
minimal_sources=("$here/minimal_window.cpp")
minimal_flags=(-I"$root")
if ((phases)); then
  minimal=$build/minimal_window_phases
  minimal_sources+=("$root/platform/phase_marks.cpp")
  minimal_flags+=(-DKOTORINA_PHASE_MARKS)
fi
if [[ ! -x $minimal || $here/minimal_window.cpp -nt $minimal || $root/platform/phase_marks.h -nt $minimal ]]; then
  # The same optimisation as the program's default build.
  g++ -O2 -std=c++20 -fPIC -Wall -Wextra "${minimal_flags[@]}" -o "$minimal" "${minimal_sources[@]}" \
    $(pkg-config --cflags --libs Qt6Widgets)
fi

. "$root/tests/lib/desktop.sh"
kt_start_x
kt_tmpdir tmp
results=$tmp/results phase_results=$tmp/phases
: >"$results"
: >"$phase_results"
echo "display $DISPLAY, $runs runs each after a warm-up, $idle_runs with idle measurements" >&2

field() { sed -n "s/.*$1=\([^ ]*\).*/\1/p" <<<"$2"; }
record() { echo "$1 $2 $3" >>"$results"; }

# CPU time of every thread of the process, in milliseconds.
cpu_ms() {
  local total=0 task ns
  for task in /proc/"$1"/task/*; do
    read -r ns _ <"$task/schedstat" 2>/dev/null || continue
    total=$((total + ns))
  done
  echo "scale=3; $total / 1000000" | bc
}

# System calls of every thread over SECONDS. Attaching interrupts the call
# the program sleeps in; the kernel's restart of it is strace's doing, not
# the program's, and is left out.
syscalls_over() {
  local pid=$1 seconds=$2 tracer
  strace -f -c -o "$tmp/strace" -p "$pid" 2>"$tmp/strace.err" &
  tracer=$!
  sleep "$seconds"
  kill -INT "$tracer"
  wait "$tracer" || true
  awk '$1 ~ /^[0-9.]+$/ && $NF != "total" && $NF != "restart_syscall" {n += $4} END {print n + 0}' \
    "$tmp/strace"
}

idle_pair() { # NAME PID STATE: syscalls, then CPU, each over 10 s
  record "$1" "syscalls_$3" "$(syscalls_over "$2" 10)"
  local before after
  before=$(cpu_ms "$2")
  sleep 10
  after=$(cpu_ms "$2")
  record "$1" "cpu_ms_$3" "$(echo "$after - $before" | bc)"
}

run_once() { # NAME PROGRAM KEEP(0 = warm-up) IDLE
  local name=$1 path=$2 keep=$3 idle=$4 watcher line pid wid click_ats="" marks=""
  : >"$tmp/launch"
  if ((phases)); then
    marks=$tmp/marks
    rm -f "$marks"
  fi
  KOTORINA_PHASE_LOG=$marks "$watch" launch -- "$path" >"$tmp/launch" 2>>"$tmp/$name.log" &
  watcher=$!
  kt_poll 30 grep -q 'pid=' "$tmp/launch" || kt_fail "$name did not report a window"
  line=$(cat "$tmp/launch")
  pid=$(field pid "$line") wid=$(field window "$line")
  [[ $(field paint_ms "$line") != -1.000 ]] || kt_fail "$name never painted: $line"
  sleep 1
  if ((keep)); then
    record "$name" map_ms "$(field map_ms "$line")"
    record "$name" paint_ms "$(field paint_ms "$line")"
    record "$name" settled_ms "$(field settled_ms "$line")"
    record "$name" rss_mb "$(awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")"
  fi
  if ((idle)); then
    xdotool mousemove 0 0
    "$watch" focus none
    sleep 1
    idle_pair "$name" "$pid" unfocused
    "$watch" focus "$wid"
    sleep 10
    idle_pair "$name" "$pid" focused
  fi
  if [[ -n $scores ]]; then
    "$watch" focus "$wid"
    sleep 0.2
    local score
    for score in $scores; do
      xdotool key ctrl+a type "$score"
      xdotool key Tab
    done
    sleep 0.5
  fi
  local n=0 click
  while read -r click; do
    n=$((n + 1))
    ((keep)) || continue
    if [[ $click == *n/a* ]]; then
      record "$name" dialog_first_map_ms n/a
      break
    fi
    click_ats+=" $(field at_ns "$click")"
    if ((n == 1)); then
      record "$name" dialog_first_map_ms "$(field map_ms "$click")"
      record "$name" dialog_first_paint_ms "$(field paint_ms "$click")"
    else
      record "$name" dialog_later_map_ms "$(field map_ms "$click")"
      record "$name" dialog_later_paint_ms "$(field paint_ms "$click")"
    fi
  done < <("$watch" click --window "$wid" --at "$click_x" "$click_y" --count "$clicks" \
    2>>"$tmp/$name.log" || true)
  kill "$pid" 2>/dev/null || true
  wait "$watcher" || true
  if ((phases && keep)) && [[ -f $marks ]]; then
    awk -v program="$name" -v origin="$(field at_ns "$line")" -v clicks="$click_ats" \
      -f "$here/phase_records.awk" "$marks" >>"$phase_results"
    echo "$name start mapped $(field map_ms "$line") - -" >>"$phase_results"
    echo "$name start painted $(field paint_ms "$line") - -" >>"$phase_results"
  fi
}

run_once minimal "$minimal" 0 0
run_once kotorina "$program" 0 0
for ((i = 1; i <= runs; i++)); do
  idle=$((i <= idle_runs))
  # Alternate which goes first, so that neither always follows the other.
  if ((i % 2)); then
    run_once minimal "$minimal" 1 "$idle"
    run_once kotorina "$program" 1 "$idle"
  else
    run_once kotorina "$program" 1 "$idle"
    run_once minimal "$minimal" 1 "$idle"
  fi
  echo "run $i/$runs done" >&2
done

# --- the table ---------------------------------------------------------------
median() { # NAME METRIC
  awk -v n="$1" -v m="$2" '$1 == n && $2 == m {print $3}' "$results" | sort -g | awk '
    /n\/a/ {na = 1}
    {v[NR] = $1}
    END {
      if (na || NR == 0) { print "n/a"; exit }
      if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2
    }'
}
goal() {
  case $1 in
    paint_ms) echo "<= 1.05x" ;;
    rss_mb) echo "<= +4 MB" ;;
    syscalls_*) echo "0" ;;
    dialog_first_map_ms | dialog_first_paint_ms) echo "< 10 ms" ;;
    dialog_later_map_ms | dialog_later_paint_ms) echo "< 5 ms" ;;
    *) echo "" ;;
  esac
}
printf '\n%-24s %12s %12s %8s  %s\n' "median of" "minimal" "kotorina" "ratio" "goal"
for metric in map_ms paint_ms settled_ms rss_mb syscalls_unfocused cpu_ms_unfocused syscalls_focused \
  cpu_ms_focused dialog_first_map_ms dialog_first_paint_ms dialog_later_map_ms \
  dialog_later_paint_ms; do
  a=$(median minimal "$metric") b=$(median kotorina "$metric")
  [[ $a == n/a && $b == n/a ]] && ! grep -q " $metric " "$results" && continue
  ratio=n/a
  if [[ $a != n/a && $b != n/a ]] && awk -v a="$a" 'BEGIN {exit !(a > 0)}'; then
    ratio=$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.2f", b / a}')
  fi
  printf '%-24s %12s %12s %8s  %s\n' "$metric" "$a" "$b" "$ratio" "$(goal "$metric")"
done
echo "(idle figures over 10 s; syscalls exclude strace's restart_syscall)"
if ((phases)); then
  # The clicks' outside figures, as the phase records have them.
  awk '$2 ~ /^dialog_(first|later)_(map|paint)_ms$/ && $3 != "n/a" {
    split($2, p, "_"); print $1, p[2], (p[3] == "map" ? "mapped" : "painted"), $3, "-", "-"
  }' "$results" >>"$phase_results"
  awk -v first=minimal -v second=kotorina -f "$here/phase_table.awk" "$phase_results"
fi
