#!/usr/bin/env bash
# empty_title_test.sh KOTORINA: a program file whose name begins with "."
# has an empty title, and the boxes captioned with the title have an empty
# caption: both names of the window are empty, not the file's name.
set -euo pipefail
. "$(dirname "$0")/../lib/desktop.sh"
kt_tmpdir tmp
cp "$1" "$tmp/.hidden"
kt_start_x --wm

# The window of the process other than the main one.
other_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    [[ $id != "$2" ]] && { echo "$id"; return 0; }
  done
  return 1
}

for box in error-box result-dialog; do
  "$tmp/.hidden" 2>/dev/null &
  pid=$!
  main=$(kt_wait_window_of "$pid" 'コトリナくん')
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  if [[ $box == result-dialog ]]; then
    for score in 90 85 95; do
      xdotool key --clearmodifiers ctrl+a
      xdotool type --delay 10 "$score"
      xdotool key --clearmodifiers Tab
    done
  fi
  kt_click_calculate "$main"
  kt_poll 10 other_window "$pid" "$main" >/dev/null || kt_fail "$box: it did not open"
  dialog=$(other_window "$pid" "$main")
  # Its names are written before it is mapped; give the map a moment.
  sleep 0.3
  for name in WM_NAME _NET_WM_NAME; do
    value=$(kt_property "$dialog" "$name")
    [[ -z $value || $value == '""' ]] || kt_fail "$box: $name is $value, expected empty"
  done
  kill "$pid"
  kt_wait_exit "$pid"
  echo "$box: empty caption"
done
