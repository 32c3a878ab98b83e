#!/usr/bin/env bash
# color_schemes_test.sh PROGRAM DESKTOP-PROBE WINE-PREFIX SHOTS: the Windows
# build under wine in a light, a dark and a high-contrast scheme of system
# colours (set with SetSysColors, as a settings program switches). At fixed
# points of the window's screenshot the margin and a field take the scheme's
# colours and every label shows its text at a contrast of at least 4.5:1 on
# its ground; the error box opened over it takes the scheme's face. The
# scheme the session had is put back. Screenshots stay in SHOTS.
#
# A scheme switched while the program runs is tested inside its process
# (tests/platform/color_scheme_test.cpp): wine keeps each process's copy of
# the system colours, so a switch made by another process reaches a running
# program's windows as WM_SYSCOLORCHANGE but with the old colours.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/desktop.sh"
source "$here/../lib/wine.sh"
source "$here/../lib/colors.sh"
(($# == 4)) || { echo "usage: color_schemes_test.sh PROGRAM DESKTOP-PROBE WINE-PREFIX SHOTS" >&2; exit 2; }
program=$(realpath "$1") shots=$4
KT_PROBE=$(realpath "$2")
mkdir -p "$shots"
kt_wine_use "$3"
kt_wine_default_locale
kt_start_x --wm
kt_probe_cleanup
kt_tmpdir tmp

# Button face, highlight, window, window text: the session's own scheme (the
# light one) and two others.
read -r -a light < <(kt_probe colors | tr -d '\r')
((${#light[@]} == 4)) || kt_fail "the probe gave no colours"
kt_on_exit "wine '$KT_PROBE' set-colors ${light[*]}"
declare -A scheme=([light]="${light[*]}" [dark]="31363b 40464c 1b1e20 fcfcfc" [high_contrast]="000000 ffffff 000000 ffffff")
# The highlight label's ground: the highlight where it is light, else the
# credit box's white.
declare -A highlight_label=([light]=ffffff [dark]=ffffff [high_contrast]=ffffff)

use_scheme() {
  # shellcheck disable=SC2086
  kt_probe set-colors ${scheme[$1]} || kt_fail "the $1 scheme could not be set"
}
check() {
  local colours
  read -r -a colours <<<"${scheme[$2]}"
  kt_check_window "$1" "${colours[0]}" "${colours[2]}" "${highlight_label[$2]}"
}
# The client area, as the program paints it (wine's X window of it).
client_shot() { import -window "$1" "$2"; }

# The error box over the window: captioned with the title, as the taskbar
# entry's own one-pixel X window is; the box is the larger.
box_open() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Kotorina$' 2>/dev/null); do
    (($(xdotool getwindowgeometry --shell "$w" | sed -n 's/^WIDTH=//p') > 50)) && echo "$w" && return 0
  done
  return 1
}
box_gone() { ! box_open >/dev/null; }

for name in light dark high_contrast; do
  use_scheme "$name"
  wine "$program" >"$tmp/log" 2>&1 &
  pid=$!
  main=$(kt_wait_window "コトリナくん" 30)
  sleep 0.5
  client_shot "$main" "$shots/windows-$name.png"
  kt_screenshot "$shots/windows-$name-framed.png" "$main"
  check "$shots/windows-$name.png" "$name"
  # The error box: the placeholder "Score1" is not a number.
  kt_click_calculate "$main"
  kt_poll 10 box_open >/dev/null || kt_fail "$name: no box over the window"
  box=$(box_open)
  sleep 0.5
  client_shot "$box" "$shots/windows-$name-box.png"
  kt_screenshot "$shots/windows-$name-screen.png"
  read -r -a colours <<<"${scheme[$name]}"
  got=$(kt_pixel "$shots/windows-$name-box.png" 2 2)
  [[ $got == "${colours[0]}" ]] || kt_fail "$name: the box shows $got, expected ${colours[0]}"
  kt_key Escape
  kt_poll 10 box_gone || kt_fail "$name: the box stays open"
  kt_close_window "$main"
  kt_wait_exit "$pid" 30
  ((KT_EXIT_CODE == 0)) || kt_fail "$name: exit code $KT_EXIT_CODE"
  echo "$name: readable, the box in the scheme's face"
done

