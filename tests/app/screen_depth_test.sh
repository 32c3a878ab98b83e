#!/usr/bin/env bash
# screen_depth_test.sh KOTORINA: on a screen of each depth the program either
# shows its window and ends with exit code 0 when it is closed, or, where the
# toolkit cannot paint (8 bits per pixel, a palette), stops before any window
# as a failed platform start-up does: a line saying why, "Runtime error 217
# at <address>", exit code 217. Never a crash.
set -euo pipefail
. "$(dirname "$0")/../lib/desktop.sh"
program=$1
kt_tmpdir tmp

#      depth  outcome
cases=(8      refused
       15     works
       16     works
       24     works
       30     works)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  depth=${cases[i]} outcome=${cases[i + 1]}
  (
    # A server of its own for each depth, stopped when the subshell ends
    # (traps and clean-ups are not inherited by a subshell).
    KT_CLEANUP=()
    trap kt_cleanup EXIT
    KT_DEPTH=$depth kt_start_x --wm
    "$program" 2>"$tmp/errors.$depth" &
    pid=$!
    if [[ $outcome == refused ]]; then
      kt_wait_exit "$pid" 20
      ((KT_EXIT_CODE == 217)) || kt_fail "depth $depth: exit code $KT_EXIT_CODE, expected 217; $(head -n5 "$tmp/errors.$depth")"
      [[ $(wc -l <"$tmp/errors.$depth") == 2 ]] || kt_fail "depth $depth: stderr: $(cat "$tmp/errors.$depth")"
      grep -Fqx "The screen has $depth bits per pixel; this program needs at least 15." "$tmp/errors.$depth" ||
        kt_fail "depth $depth: no reason given: $(cat "$tmp/errors.$depth")"
      [[ $(tail -n1 "$tmp/errors.$depth") =~ ^Runtime\ error\ 217\ at\ [0-9A-F]{16}$ ]] ||
        kt_fail "depth $depth: stderr: $(cat "$tmp/errors.$depth")"
    else
      window=$(kt_wait_window_of "$pid")
      # The first entry has the focus and its caret is drawn: what crashed
      # on the 8-bit screen.
      xdotool windowactivate --sync "$window" 2>/dev/null || true
      sleep 0.5
      kill -0 "$pid" || kt_fail "depth $depth: the program ended with its window open"
      kt_close_window "$window"
      kt_wait_exit "$pid"
      ((KT_EXIT_CODE == 0)) || kt_fail "depth $depth: exit code $KT_EXIT_CODE, expected 0"
    fi
    echo "depth $depth: $outcome"
  )
done
