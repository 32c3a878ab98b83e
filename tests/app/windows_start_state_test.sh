#!/usr/bin/env bash
# windows_start_state_test.sh KOTORINA DESKTOP-PROBE WINE-PREFIX: the show
# command a launcher puts into the start-up information decides how the
# Windows build's main window opens: 7 (minimized, not activated) shows only
# the taskbar entry, and restoring it brings the window in its normal state;
# 3 (maximized) opens it maximized at its one size; anything else (1, the
# normal; 2, which is not the one for a minimized start) as it is stored.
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

flags_are() { [[ $(kt_probe_flags "$1") == "$2" ]]; }
size_of() { kt_probe_window KotorinaForm | cut -d'|' -f4 | cut -d' ' -f3,4; }
windows_program="$(winepath -w "$program")"

# Started with SHOW; waits for the main window's flags to be FLAGS, runs
# CHECK, then closes the program through its taskbar entry; exit code 0.
start_with() {  # SHOW FLAGS CHECK
  local show=$1 flags=$2 check=$3 pid
  kt_probe start "$show" "$windows_program" &
  pid=$!
  kt_poll 30 flags_are KotorinaForm "$flags" ||
    kt_fail "show command $show: the main window is $(kt_probe_flags KotorinaForm), expected $flags"
  $check
  kt_probe taskbar close
  kt_wait_exit "$pid" 20
  ((KT_EXIT_CODE == 0)) || kt_fail "show command $show: exit code $KT_EXIT_CODE"
  echo "show command $show: $flags, exit code 0"
}

normal_size=
note_size() { normal_size=$(size_of); }
start_with 1 "v--e" note_size
start_with 2 "v--e" true

minimized_then_restored() {
  flags_are KotorinaApplication "vi-e" || kt_fail "the taskbar entry is $(kt_probe_flags KotorinaApplication)"
  kt_probe taskbar restore
  kt_poll 10 flags_are KotorinaForm "v--e" || kt_fail "restored: $(kt_probe_flags KotorinaForm)"
  flags_are KotorinaApplication "v--e" || kt_fail "restored, the entry is $(kt_probe_flags KotorinaApplication)"
}
start_with 7 "---e" minimized_then_restored

maximized_at_its_size() {
  [[ $(size_of) == "$normal_size" ]] || kt_fail "maximized at $(size_of), not at its one size $normal_size"
}
start_with 3 "v-ze" maximized_at_its_size
