#!/usr/bin/env bash
# The real program with long text, timed from outside as a user meets it, on
# a private Xvfb with no window manager: N digits on the X clipboard (served
# by xclip) pasted into the first entry with Ctrl+V, a "5" typed at the end,
# a BackSpace, and a click on the button, which shows the error box. Prints
# for each the time from the key (XTest) to the window's first redraw and to
# the end of its drawing, or from the click to the box mapped and painted,
# with the program's resident memory and CPU time afterwards.
# Usage: bench/platform/long_text_session.sh [--program PATH] [--build DIR] [N...]
#   --program  the program to measure (build/app/kotorina)
#   --build    where the X clients are built (build/bench-long-text)
#   N          lengths in characters (1048576 10485760)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=$root/build/app/kotorina
build=$root/build/bench-long-text
lengths=()
while (($#)); do
  case $1 in
    --program) program=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) lengths+=("$1"); shift ;;
  esac
done
((${#lengths[@]})) || lengths=(1048576 10485760)
[[ -x $program ]] || { echo "no program at $program: build it first (scripts/build)" >&2; exit 2; }

mkdir -p "$build"
keytime=$build/x_keytime watch=$build/x_watch
x11=$(pkg-config --cflags --libs x11 xdamage xtst)
# shellcheck disable=SC2086 # the flags are split on purpose
[[ -x $keytime && $keytime -nt $root/bench/platform/x_keytime.c ]] ||
  gcc -O2 -Wall -Wextra -o "$keytime" "$root/bench/platform/x_keytime.c" $x11
# shellcheck disable=SC2086
[[ -x $watch && $watch -nt $root/bench/startup/x_watch.c ]] ||
  gcc -O2 -Wall -Wextra -o "$watch" "$root/bench/startup/x_watch.c" $x11

. "$root/tests/lib/desktop.sh"
kt_tmpdir tmp
kt_start_x

for length in "${lengths[@]}"; do
  python3 -c "import sys; sys.stdout.write(''.join(str(i % 10) for i in range($length)))" >"$tmp/digits"
  xclip -quiet -selection clipboard -i "$tmp/digits" >/dev/null 2>&1 &
  xclip=$!
  "$program" >"$tmp/log" 2>&1 &
  pid=$!
  window=$(kt_wait_window_of "$pid")
  "$watch" focus "$window" >/dev/null 2>&1
  sleep 1
  memory() { awk '/VmRSS/ {print int($2 / 1024) " MB"}' "/proc/$pid/status"; }
  cpu() { awk '{print ($14 + $15) * 10}' "/proc/$pid/stat"; }
  step() { # label, command...
    local before result
    before=$(cpu)
    result=$("${@:2}" 2>&1 | tail -n1)
    printf '%-10s %s  rss %s  cpu %d ms\n' "$1" "$result" "$(memory)" $(($(cpu) - before))
    sleep 0.5
  }
  echo "$length characters, $(basename "$program") at start: rss $(memory)"
  step paste "$keytime" "$window" ctrl+v 300 120
  step key "$keytime" "$window" 5 300 120
  step BackSpace "$keytime" "$window" BackSpace 300 120
  # The button: bottom left of the client area.
  height=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p')
  step click "$watch" click --window "$window" --at 40 $((height - 18)) --timeout 120
  kill "$pid" "$xclip" 2>/dev/null || true
  wait "$pid" "$xclip" 2>/dev/null || true
done
