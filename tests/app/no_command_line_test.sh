#!/usr/bin/env bash
# no_command_line_test.sh KOTORINA: the program takes no command line. With
# the toolkit's own options, or any other words, it opens the same window as
# without: on the display of the environment, at the same place, drawn the
# same (the same style, the same direction, the same caption).
set -euo pipefail
. "$(dirname "$0")/../lib/desktop.sh"
program=$1
kt_tmpdir tmp
kt_start_x --wm

# Starts the program with the given arguments; prints its window's geometry
# and saves its picture to $tmp/$2.png.
look() {
  local args=$1 shot=$2 window geometry
  # shellcheck disable=SC2086 # the arguments are split on purpose
  "$program" $args 2>/dev/null &
  local pid=$!
  window=$(kt_wait_window_of "$pid" 'コトリナくん' 10)
  sleep 0.5 # its first paint
  geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *//; 2,3p' | tr '\n' ' ')
  import -window "$window" "$tmp/$shot.png"
  kill "$pid"
  kt_wait_exit "$pid"
  echo "$geometry"
}

reference=$(look "" reference)
cases=("-geometry +600+500"
       "-qwindowgeometry 300x100+600+500"
       "-style windows"
       "-reverse"
       "-qwindowtitle Other"
       "-stylesheet /dev/null"
       "-platform offscreen"
       "-display :9999"
       "-display $DISPLAY -geometry +10+10"
       "-session 1234_5678"
       "-- -geometry +600+500"
       "any words at all")
for i in "${!cases[@]}"; do
  got=$(look "${cases[i]}" "case$i")
  [[ $got == "$reference" ]] || kt_fail "[${cases[i]}]: window at $got, expected $reference"
  # The caret may blink between two shots: a few pixels may differ.
  differing=$(compare -metric AE "$tmp/case$i.png" "$tmp/reference.png" null: 2>&1 || true)
  ((${differing%%.*} <= 20)) || kt_fail "[${cases[i]}]: $differing pixels differ from the window without arguments"
  echo "[${cases[i]}]: same window"
done
