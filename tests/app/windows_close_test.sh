#!/usr/bin/env bash
# windows_close_test.sh KOTORINA DESKTOP-PROBE WINE-PREFIX: the Windows build
# under wine shows one taskbar entry (the application's window, labelled with
# the title, with MAINICON; the main window owned by it, with none of its
# own) and ends with exit code 0 however the main window is closed: its
# close box through the window manager, Alt+F4, Close on the taskbar entry,
# or the end of the session.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/desktop.sh"
source "$here/../lib/wine.sh"
program=$(realpath "$1")
KT_PROBE=$(realpath "$2")
kt_wine_use "$3"
kt_wine_locale ja_JP.UTF-8
kt_start_x --wm
kt_probe_cleanup

for way in wm-close alt-f4 taskbar-close end-session; do
  wine "$program" 2>/dev/null &
  pid=$!
  window=$(kt_wait_window "コトリナくん" 30)

  if [[ $way == wm-close ]]; then
    [[ $(kt_probe_window KotorinaApplication | cut -d'|' -f2,3,5) == "Kotorina|v--e|" ]] ||
      kt_fail "the taskbar entry: $(kt_probe_window KotorinaApplication)"
    [[ $(kt_probe_window KotorinaForm | cut -d'|' -f5) == KotorinaApplication ]] ||
      kt_fail "the main window is not owned by the application's: $(kt_probe_window KotorinaForm)"
    # As X sees it: the entry's window carries the title and the icon at the
    # big and the small size; the main window skips the taskbar.
    entry=$(xdotool search --name '^Kotorina$' | head -n1)
    [[ $(kt_property "$entry" WM_ICON_NAME) == '"Kotorina"' ]] || kt_fail "WM_ICON_NAME $(kt_property "$entry" WM_ICON_NAME)"
    icons=$(xprop -len 1000000 -id "$entry" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
    for size in 16 32; do
      [[ $icons == *"Icon ($size x $size)"* ]] || kt_fail "the entry's icon has no $size x $size image: $icons"
    done
    [[ $(kt_property "$window" _NET_WM_STATE) == *SKIP_TASKBAR* ]] || kt_fail "the main window has an entry of its own"
    [[ $(kt_property "$window" WM_NAME) == '"コトリナくん"' ]] || kt_fail "WM_NAME $(kt_property "$window" WM_NAME)"
    kt_close_window "$window"
  elif [[ $way == alt-f4 ]]; then
    kt_key_in "$window" alt+F4
  elif [[ $way == taskbar-close ]]; then
    kt_probe taskbar close
  else
    kt_probe end-session || kt_fail "the program vetoed the end of the session"
  fi

  kt_wait_exit "$pid" 20
  ((KT_EXIT_CODE == 0)) || kt_fail "$way: exit code $KT_EXIT_CODE, expected 0"
  echo "$way: exit code 0"
done
