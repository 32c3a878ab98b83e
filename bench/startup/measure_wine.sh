#!/usr/bin/env bash
# Start-up of the Windows build under wine, as a user meets it: the program
# against a minimal window of the system's own controls (the floor wine
# gives any program), alternated, each timed from outside by x_watch on a
# private Xvfb with no window manager, and the medians side by side. The
# floor is timed twice: "minimal", the plain window of the classic controls,
# and "styled", the same window with the program's manifest, as every
# program that asks for the current common controls (the visual styles on
# Windows) gets them; under wine that request alone loads comctl32 version 6
# and its themes before the first window.
#
#   map_ms     exec of wine to the main window mapped
#   paint_ms   to the first drawing into it
#   settled_ms to its drawing settled (nothing drawn for 200 ms)
#
# Both run in one wine session kept up between them (tests/lib/wine-server),
# so that neither pays for booting wine.
#
# Usage: bench/startup/measure_wine.sh [--runs N] [--build DIR] [--program EXE]
#                                      [--phases]
#   --runs    timed start-ups of each after one warm-up (10)
#   --build   the Windows build folder (build-windows)
#   --program the program to measure (DIR/Kotorina.exe; with --phases, the
#             phase build's)
#   --phases  measure the phase builds instead (platform/phase_marks.h): the
#             program and the minimal window configured with
#             -DKOTORINA_PHASE_MARKS=ON, in DIR/bench-phases (the script
#             builds them, those two executables only); after the usual
#             table comes the phase table, as measure.sh --phases prints it
#             (no CPU times: wine's are too coarse). The program's marks, in
#             order:
#               main           exec of wine to main(): wine's process start,
#                              the DLLs, relocations
#               com            nothing since COM waits for a screen reader's
#                              first question; the mark kept for the table
#               toolkit        the common controls and the window classes
#               settings       the decimal separator of the regional settings
#               application    the application object, its icons and its
#                              taskbar window
#               hooks          the picture classes
#               form_window    the main window and its font
#               form_controls  its controls, the logo decoded
#               form_arranged  stacking, size
#               forms          the program's windows all built
#               shown          the main window shown
#               paint          its first WM_PAINT begins
#             and "mapped" and "painted" as x_watch sees them. The minimal
#             window marks main, form_window, form_controls, shown and paint.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/bench/startup
runs=10
build=$root/build-windows
program=
phases=0
while (($#)); do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --program) program=$2; shift 2 ;;
    --phases) phases=1; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
build=$(cd "$build" && pwd)
minimal=$build/bench/minimal_window_win32.exe styled=$build/bench/minimal_window_win32_styled.exe
if ((phases)); then
  # Configured as scripts/build-windows configures, the tests left out.
  phase_build=$build/bench-phases
  if [[ ! -f $phase_build/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$phase_build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake" \
      -DCMAKE_FIND_ROOT_PATH="$("$root/scripts/windows/fetch-libjpeg")" \
      -DKOTORINA_PHASE_MARKS=ON -DBUILD_TESTING=OFF >/dev/null
  fi
  cmake --build "$phase_build" --target kotorina minimal_window_win32 minimal_window_win32_styled -- --quiet
  program=${program:-$phase_build/Kotorina.exe} minimal=$phase_build/bench/minimal_window_win32.exe
  styled=$phase_build/bench/minimal_window_win32_styled.exe
fi
program=${program:-$build/Kotorina.exe}
for exe in "$program" "$minimal" "$styled"; do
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
# Both programs as users get them: the zip and the installer carry the
# program stripped, and wine maps a build's debug sections (some 12 MB) at
# every start, which no user's copy has.
mkdir "$tmp/stripped"
x86_64-w64-mingw32-strip -o "$tmp/stripped/$(basename "$program")" "$program"
x86_64-w64-mingw32-strip -o "$tmp/stripped/$(basename "$minimal")" "$minimal"
x86_64-w64-mingw32-strip -o "$tmp/stripped/$(basename "$styled")" "$styled"
program=$tmp/stripped/$(basename "$program") minimal=$tmp/stripped/$(basename "$minimal")
styled=$tmp/stripped/$(basename "$styled")
results=$tmp/results phase_results=$tmp/phases
: >"$results"
: >"$phase_results"
echo "display $DISPLAY, $runs runs each after a warm-up" >&2

field() { sed -n "s/.*$1=\([^ ]*\).*/\1/p" <<<"$2"; }

run_once() { # NAME EXE KEEP(0 = warm-up)
  local name=$1 exe=$2 keep=$3 watcher line metric marks=""
  : >"$tmp/launch"
  if ((phases)); then
    # Wine hands the variable on; the program opens the file by its
    # Windows name, on the drive that wine maps to the root.
    marks=$tmp/marks
    rm -f "$marks"
  fi
  KOTORINA_PHASE_LOG=${marks:+Z:${marks//\//\\}} \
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
  if ((phases && keep)) && [[ -f $marks ]]; then
    awk -v program="$name" -v origin="$(field at_ns "$line")" -v clicks="" \
      -f "$here/phase_records.awk" "$marks" >>"$phase_results"
    echo "$name start mapped $(field map_ms "$line") - -" >>"$phase_results"
    echo "$name start painted $(field paint_ms "$line") - -" >>"$phase_results"
  fi
}

names=(minimal styled kotorina) exes=("$minimal" "$styled" "$program")
for k in 0 1 2; do run_once "${names[k]}" "${exes[k]}" 0; done
for ((i = 1; i <= runs; i++)); do
  # Rotate which goes first, so that none always follows another.
  for k in 0 1 2; do
    j=$(((i + k) % 3))
    run_once "${names[j]}" "${exes[j]}" 1
  done
  echo "run $i/$runs done" >&2
done

median() { # NAME METRIC
  awk -v n="$1" -v m="$2" '$1 == n && $2 == m {print $3}' "$results" | sort -g | awk '
    {v[NR] = $1}
    END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
printf '\n%-12s %12s %12s %12s %8s %8s\n' "median of" "minimal" "styled" "kotorina" "ratio" "styled"
for metric in map_ms paint_ms settled_ms; do
  a=$(median minimal "$metric") s=$(median styled "$metric") b=$(median kotorina "$metric")
  printf '%-12s %12s %12s %12s %8s %8s\n' "$metric" "$a" "$s" "$b" \
    "$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.2f", b / a}')" "$(awk -v a="$s" -v b="$b" 'BEGIN {printf "%.2f", b / a}')"
done
echo "(ratio: kotorina / minimal; styled: kotorina / styled)"
if ((phases)); then
  awk -v first=minimal -v second=kotorina -f "$here/phase_table.awk" "$phase_results"
fi
