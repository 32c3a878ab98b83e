#!/usr/bin/env bash
# taskbar_entries_test.sh KOTORINA: the program has one taskbar entry, the
# main window's, also while the error box or the result dialog is open. A
# taskbar lists every window the window manager manages (_NET_CLIENT_LIST)
# unless the window asks to be skipped (_NET_WM_STATE_SKIP_TASKBAR).
set -euo pipefail
. "$(dirname "$0")/../lib/desktop.sh"
program=$1
kt_start_x --wm

# The managed windows of process $1 that a taskbar would list, one a line.
taskbar_entries() {
  local window
  for window in $(xprop -root _NET_CLIENT_LIST | sed 's/^[^#]*# //; s/,//g'); do
    [[ $(xprop -id "$window" _NET_WM_PID | sed 's/.*= //') == "$1" ]] || continue
    xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || echo "$window"
  done
}
managed_count() { # pid, expected number of managed windows
  [[ $(xprop -root _NET_CLIENT_LIST | sed 's/^[^#]*# //; s/,/\n/g' | while read -r w; do
    xprop -id "$w" _NET_WM_PID | sed 's/.*= //'; done | grep -cx "$1") == "$2" ]]
}

for box in none error-box result-dialog; do
  "$program" 2>/dev/null &
  pid=$!
  main=$(kt_wait_window_of "$pid" 'コトリナくん')
  kt_poll 10 _kt_managed "$main" || kt_fail "$box: the window manager never took the window on"
  if [[ $box != none ]]; then
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    if [[ $box == result-dialog ]]; then
      for score in 90 85 95; do
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 10 "$score"
        xdotool key --clearmodifiers Tab
      done
    fi
    kt_click_calculate "$main"
    kt_poll 10 managed_count "$pid" 2 || kt_fail "$box: it was never managed"
  fi
  entries=$(taskbar_entries "$pid")
  [[ $(printf '%d' "$(printf '%s\n' "$entries" | head -n1)") == "$(printf '%d' "$main")" && $(wc -l <<<"$entries") == 1 ]] ||
    kt_fail "$box: taskbar entries: $(tr '\n' ' ' <<<"$entries"), expected the main window $main alone"
  kill "$pid"
  kt_wait_exit "$pid"
  echo "$box: one taskbar entry"
done
