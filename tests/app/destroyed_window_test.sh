#!/usr/bin/env bash
# destroyed_window_test.sh KOTORINA: a window of the program destroyed by
# another program (XDestroyWindow, as `xdotool windowclose` does) is closed
# as if the user had closed it. The main window ends the program with exit
# code 0; the error box or the result dialog ends as if cancelled, and the
# main window is enabled again and can be closed.
set -euo pipefail
. "$(dirname "$0")/../lib/desktop.sh"
program=$1
kt_start_x --wm

window_gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

#      what is destroyed            the box opened first
cases=(main                         none
       error-box                    error
       result-dialog                result
       main-under-error-box         error)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  what=${cases[i]} box=${cases[i + 1]}
  "$program" 2>/dev/null &
  pid=$!
  main=$(kt_wait_window_of "$pid")
  kt_poll 10 _kt_managed "$main" || kt_fail "$what: the window manager never took the window on"
  if [[ $box == result ]]; then
    # Valid scores for the three rounds; the ratings keep their prefilled values.
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    for score in 90 85 95; do
      xdotool key --clearmodifiers ctrl+a
      xdotool type --delay 10 "$score"
      xdotool key --clearmodifiers Tab
    done
  fi
  [[ $box != none ]] && kt_click_calculate "$main"
  case $what in
    main) xdotool windowclose "$main" ;;
    main-under-error-box)
      kt_wait_window kotorina 10 >/dev/null
      xdotool windowclose "$main" ;;
    *)
      dialog=$(kt_wait_window kotorina 10)
      xdotool windowclose "$dialog"
      kt_poll 5 window_gone '^kotorina$' || kt_fail "$what: the box is still listed"
      sleep 0.3
      kill -0 "$pid" 2>/dev/null || kt_fail "$what: the program ended with its box"
      # The main window takes input again: a close through the window
      # manager reaches it.
      kt_close_window "$main" ;;
  esac
  kt_wait_exit "$pid" 10
  ((KT_EXIT_CODE == 0)) || kt_fail "$what: exit code $KT_EXIT_CODE, expected 0"
  echo "$what destroyed: exit code 0"
done
