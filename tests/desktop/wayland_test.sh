#!/usr/bin/env bash
# The program as a native Wayland client, on weston's headless backend with
# a socket and a runtime folder of its own, so that no session around the
# test is touched and none is needed:
#   - it starts on Qt's wayland platform and maps its main window, titled
#     "コトリナくん", with the app id "kotorina", the name of its desktop
#     entry (so a dock finds the entry's name and icon), also when the
#     executable has been copied under another name;
#   - SIGTERM, the end of the session, ends it with exit code 0;
#   - when the compositor goes away under it, it ends with exit code 0, as
#     when the X server goes away.
# What the program asked of the compositor is read from weston's own log of
# the protocol (the "proto" scope): the requests as the compositor got them.
#
# Closing the window by its close button is not tried: the headless backend
# has no input devices, and weston offers no way to send a toplevel its
# close event from outside. The X tests close the window through a window
# manager; here SIGTERM ends the session instead.
#
# Every check runs, and each failure is reported, before the exit code says
# whether all passed.
# With SCREENSHOT_DIR, weston renders (pixman) and the first window is saved
# there as wayland-main-window.png, as weston draws it with Qt's decoration.
# Usage: wayland_test.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail
. "$(dirname "$0")/../lib/desktop.sh"
program=$(realpath "$1")
shots=${2:+$(realpath -m "$2")}
command -v weston >/dev/null || kt_fail "weston is not installed"

kt_tmpdir tmp_shot
failures=()
passed=0
check() { # check DESCRIPTION COMMAND...: report, and remember a failure
  local what=$1
  shift
  if "$@"; then
    echo "ok   - $what"
    passed=$((passed + 1))
  else
    echo "FAIL - $what" >&2
    failures+=("$what")
  fi
}

# Starts weston on a socket of its own in a fresh runtime folder (mode 0700,
# as the Wayland libraries demand); sets WESTON_PID, WESTON_LOG and the
# variables a client needs to find it.
start_weston() {
  local dir
  kt_tmpdir dir
  chmod 0700 "$dir"
  export XDG_RUNTIME_DIR=$dir
  export WAYLAND_DISPLAY=kotorina-test-$$
  WESTON_LOG=$dir/weston.log
  local rendering=()
  # --debug lets weston-screenshooter read the screen.
  [[ -n $shots ]] && rendering=(--use-pixman --debug)
  weston --backend=headless-backend.so --shell=desktop-shell.so --no-config --idle-time=0 \
    --width=800 --height=500 --socket="$WAYLAND_DISPLAY" "${rendering[@]}" \
    --log="$WESTON_LOG" --logger-scopes=log,proto >"$dir/weston.out" 2>&1 &
  WESTON_PID=$!
  kt_on_exit "kill $WESTON_PID; wait $WESTON_PID"
  kt_poll 20 test -S "$dir/$WAYLAND_DISPLAY" ||
    kt_fail "weston did not open its socket: $(cat "$dir/weston.out" "$WESTON_LOG" 2>/dev/null | tail -20)"
  # Only Wayland: no X server to fall back on.
  unset DISPLAY
  export QT_QPA_PLATFORM=wayland
}

# The protocol log's requests of the client that created the toplevel titled
# TITLE, each as "object.request(arguments)".
client_requests() {
  local title=$1 client
  client=$(grep -a -F ".set_title(\"$title\")" "$WESTON_LOG" | head -n1 | sed -n 's/.*\] client \([^ ]*\) rq .*/\1/p')
  [[ -n $client ]] || return 1
  grep -a -F "] client $client rq " "$WESTON_LOG" | sed 's/.* rq //'
}

# Prints the app id of the toplevel titled TITLE, once the client has given
# its window a buffer (mapped it); fails while it has not.
mapped_app_id() {
  local title=$1 requests toplevel xdg_surface surface
  requests=$(client_requests "$title") || return 1
  toplevel=$(grep -F ".set_title(\"$title\")" <<<"$requests" | head -n1 | cut -d. -f1)
  xdg_surface=$(grep -F "get_toplevel(new id $toplevel)" <<<"$requests" | head -n1 | cut -d. -f1)
  [[ -n $xdg_surface ]] || return 1
  surface=$(grep -F "get_xdg_surface(new id $xdg_surface," <<<"$requests" | head -n1 | sed 's/.*, \(wl_surface@[0-9]*\)).*/\1/')
  [[ -n $surface ]] || return 1
  grep -Eq "^$surface\.attach\(wl_buffer@" <<<"$requests" || return 1
  grep -F "$toplevel.set_app_id(" <<<"$requests" | tail -n1 | sed 's/.*set_app_id("\(.*\)")$/\1/'
  return 0
}

# Starts PROGRAM on the compositor and waits until its main window is
# mapped; sets PID, LOG and APP_ID.
start_program() {
  local tmp
  kt_tmpdir tmp
  LOG=$tmp/program.log
  "$1" >"$LOG" 2>&1 &
  PID=$!
  kt_on_exit "kill -KILL $PID"
  if ! kt_poll 30 mapped_app_id "コトリナくん" >/dev/null; then
    kill -0 "$PID" 2>/dev/null || kt_fail "the program ended before its window was mapped: $(cat "$LOG")"
    kt_fail "no window titled コトリナくん was mapped within 30 s: $(cat "$LOG")"
  fi
  APP_ID=$(mapped_app_id "コトリナくん")
  echo "ok   - $(basename "$1"): its window, titled コトリナくん, is mapped (app id \"$APP_ID\")"
  passed=$((passed + 1))
}

echo "-- a native Wayland window, titled, with the desktop entry's app id; SIGTERM ends it with 0"
start_weston
start_program "$program"
if [[ -n $shots ]]; then
  mkdir -p "$shots"
  sleep 0.5
  (cd "$tmp_shot" && weston-screenshooter >/dev/null 2>&1 && mv wayland-screenshot-*.png "$shots/wayland-main-window.png") ||
    echo "note: no screenshot taken"
fi
check "its app id is \"kotorina\" (got \"$APP_ID\")" test "$APP_ID" = kotorina
kill -TERM "$PID"
kt_wait_exit "$PID" 15
check "SIGTERM ends it with exit code 0 (got $KT_EXIT_CODE)" test "$KT_EXIT_CODE" -eq 0
kill "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null || true

echo "-- a copy under another file name keeps the app id of the desktop entry"
start_weston
kt_tmpdir copy_dir
cp "$program" "$copy_dir/Golf.Tool.Plus"
start_program "$copy_dir/Golf.Tool.Plus"
check "the copy's app id is \"kotorina\" (got \"$APP_ID\")" test "$APP_ID" = kotorina
kill -TERM "$PID"
kt_wait_exit "$PID" 15
kill "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null || true

echo "-- the compositor goes away under the running program"
start_weston
start_program "$program"
# The shell reports a child killed by a signal on its own standard error.
exec 3>&2 2>/dev/null
kill -KILL "$WESTON_PID"
wait "$WESTON_PID" || true
exec 2>&3 3>&-
kt_wait_exit "$PID" 15
check "it ends with exit code 0 when the compositor is killed (got $KT_EXIT_CODE; it said: $(tr '\n' ' ' <"$LOG"))" \
  test "$KT_EXIT_CODE" -eq 0

echo "wayland: $passed passed, ${#failures[@]} failed"
((${#failures[@]} == 0))
