#!/usr/bin/env bash
# A whole session of the Windows build as a user has it, under wine in a
# real X server with a window manager, driven from outside with xdotool;
# what only wine knows (its clipboard, the taskbar's view of the program,
# the regional settings) through desktop-probe.exe. The window comes up with
# the focus in the first score and its placeholder selected; three rounds
# typed and the button clicked give the result dialog, whose text Ctrl+C
# copies byte for byte; the prefilled placeholder gives the error box, the
# system's own, closed with Esc and with Enter; a decimal separator changed in the
# regional settings while the program runs is followed by the next
# calculation; minimizing the window minimizes the program to its taskbar
# entry, which restores it; closing the window ends the process with 0.
# Screenshots of each step go to SCREENSHOT_DIR.
#
#   windows_session_test.sh PROGRAM DESKTOP-PROBE WINE-PREFIX SCREENSHOT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/desktop.sh"
source "$here/../lib/wine.sh"
(($# == 4)) || { echo "usage: windows_session_test.sh PROGRAM DESKTOP-PROBE WINE-PREFIX SCREENSHOT_DIR" >&2; exit 2; }
program=$(realpath "$1") shots=$4
KT_PROBE=$(realpath "$2")
mkdir -p "$shots"
kt_wine_use "$3"
# A Japanese Windows, as the program's users have: code page 932, "." as the
# decimal separator.
kt_wine_locale ja_JP.UTF-8
kt_wine_set_decimal .
kt_start_x --wm
kt_probe_cleanup
kt_tmpdir tmp

probe() { kt_probe "$@"; }
step() { echo "-- $*"; }
# The next entry down the Tab cycle, its text replaced.
fill() { kt_key Tab; kt_key ctrl+a; kt_type "$1"; }
focused_is() { [[ $(xdotool getwindowfocus) == "$1" ]]; }
# The boxes are captioned with the title, as the taskbar entry's own window
# is (an X window of one pixel that wine maps for it): a box is any other.
entry=
boxes() { xdotool search --onlyvisible --name '^Kotorina$' 2>/dev/null | grep -vx "$entry"; }
box_gone() { ! boxes >/dev/null; }
wait_box() {
  kt_poll 10 boxes >/dev/null || kt_fail "no box captioned \"Kotorina\" within 10s"
  boxes | head -n1
}
clipboard_is() { [[ $(probe clipboard; printf x) == "${1}x" ]]; }
window_of() { kt_probe_window "$1"; }
flags_of() { kt_probe_flags "$1"; }
flags_are() { [[ $(flags_of "$1") == "$2" ]]; }

wine "$program" >"$tmp/log" 2>&1 &
pid=$!
kt_on_exit "kill -KILL $pid"

step "the main window appears, captioned, with the keyboard focus"
main=$(kt_wait_window "コトリナくん" 30)
kt_poll 10 focused_is "$main" || kt_fail "the main window does not have the focus"
sleep 0.3
kt_screenshot "$shots/windows-1-main-window.png" "$main"

step "one taskbar entry, the application's, labelled with the title; the main window has none of its own"
[[ $(window_of KotorinaApplication | cut -d'|' -f2,3,5) == "Kotorina|v--e|" ]] ||
  kt_fail "the application window: $(window_of KotorinaApplication)"
[[ $(window_of KotorinaForm | cut -d'|' -f2,5) == "コトリナくん|KotorinaApplication" ]] ||
  kt_fail "the main window: $(window_of KotorinaForm)"
# As an X taskbar sees them (wine's own mapping of owned windows).
entry=$(xdotool search --name '^Kotorina$' | head -n1)
[[ -n $entry ]] || kt_fail "no X window for the taskbar entry"
[[ $(kt_property "$entry" _NET_WM_STATE) != *SKIP_TASKBAR* ]] || kt_fail "the entry skips the taskbar"
[[ $(kt_property "$main" _NET_WM_STATE) == *_NET_WM_STATE_SKIP_TASKBAR* ]] || kt_fail "the main window has an entry"

step "typing three rounds: the placeholder of the first score is selected, so typing replaces it"
kt_type_three_rounds
kt_screenshot "$shots/windows-2-typed.png" "$main"

step "clicking the button shows the result dialog, captioned with the title"
click_button() { kt_click_calculate "$main"; }
click_button
dialog=$(wait_box)
sleep 0.3
kt_screenshot "$shots/windows-3-result-dialog.png" "$dialog"
kt_poll 5 focused_is "$dialog" || kt_fail "the dialog has no focus"
[[ $(flags_of KotorinaForm) == "v---" ]] || kt_fail "the main window takes input while the dialog is up: $(flags_of KotorinaForm)"
[[ $(kt_property "$dialog" _NET_WM_STATE) == *SKIP_TASKBAR* ]] || kt_fail "the dialog has a taskbar entry"

step "Ctrl+C copies the dialog's text, byte for byte, and leaves it open"
kt_key ctrl+c
D=$'---------------------------\r\n'
expected="${D}Kotorina"$'\r\n'"${D}あなたのＨＣは"$'\r'"   20　　です"$'\r\n'"${D}OK   "$'\r\n'"${D}"
kt_poll 5 clipboard_is "$expected" || {
  probe clipboard | od -c | head -20 >&2
  kt_fail "the clipboard does not hold the dialog's text"
}
boxes >/dev/null || kt_fail "Ctrl+C closed the dialog"

step "Enter closes the dialog; the main window is active again"
kt_key Return
kt_poll 5 box_gone || kt_fail "Enter did not close the dialog"
kt_poll 5 focused_is "$main" || kt_fail "the main window did not get the focus back"
kt_poll 5 flags_are KotorinaForm "v--e" || kt_fail "the main window stays disabled"

step "the placeholder text gives the error box; Esc closes it and the program goes on"
# A click places the caret; select all and type the placeholder again.
xdotool mousemove --window "$main" 200 12 click 1
kt_key ctrl+a
kt_type "Score1"
click_button
box=$(wait_box)
sleep 0.3
kt_screenshot "$shots/windows-4-error-box.png" "$box"
# The system's own message box, owned by the main window; its Ctrl+C is the
# system's, which wine's box lacks, so its text is read from its window.
error_box=$'Kotorina\nKotorinaForm\n'"'Score1' は浮動小数点数ではありません."
[[ $(probe message-box | tr -d '\r') == "$error_box" ]] || kt_fail "the error box: $(probe message-box)"
kt_key Escape
kt_poll 5 box_gone || kt_fail "Esc did not close the error box"
kt_poll 5 focused_is "$main" || kt_fail "the main window did not get the focus back"

step "again, and Enter closes it"
click_button
wait_box >/dev/null
kt_key Return
kt_poll 5 box_gone || kt_fail "Enter did not close the error box"

step "the decimal separator changed in the regional settings while the program runs"
probe set-decimal ,
# The same rounds, written with the new separator: down the scores, then
# the course ratings.
xdotool mousemove --window "$main" 200 12 click 1
kt_key ctrl+a
kt_type "95,0"
fill 88
fill 102
fill 71,2
fill 70,4
fill 73,1
click_button
dialog=$(wait_box)
kt_key ctrl+c
comma_result="${D}Kotorina"$'\r\n'"${D}あなたのＨＣは"$'\r'"   20　　です"$'\r\n'"${D}OK   "$'\r\n'"${D}"
kt_poll 5 clipboard_is "$comma_result" || kt_fail "95,0 with a comma separator: $(probe clipboard)"
kt_key Return
kt_poll 5 box_gone || kt_fail "Enter did not close the dialog"
probe set-decimal .

step "minimizing the window minimizes the program: only the taskbar entry stays, which brings it back"
xdotool windowminimize "$main"
kt_poll 5 flags_are KotorinaForm "---e" || kt_fail "minimized, the main window shows: $(flags_of KotorinaForm)"
kt_poll 5 flags_are KotorinaApplication "vi-e" || kt_fail "the taskbar entry: $(flags_of KotorinaApplication)"
probe taskbar restore
kt_poll 5 flags_are KotorinaForm "v--e" || kt_fail "restored, the main window: $(flags_of KotorinaForm)"
# In front again, as Windows has it: an X window manager may keep the
# keyboard where it was for a window mapped without a click of its own.
in_front() { [[ $(probe foreground | tr -d '\r') == KotorinaForm ]]; }
kt_poll 5 in_front || kt_fail "restored, the main window is not in front: $(probe foreground)"

step "closing the window through the window manager ends the process with 0"
kt_close_window "$main"
kt_wait_exit "$pid" 20
((KT_EXIT_CODE == 0)) || kt_fail "exit code $KT_EXIT_CODE after a close: $(cat "$tmp/log")"
echo "windows session: passed (screenshots in $shots)"
