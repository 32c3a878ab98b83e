# Helpers for tests that drive the real program from outside, the way a
# person meets it: a private X server, optionally a window manager, windows
# found by their caption, screenshots, closing through the window manager.
# Source this file from a bash script that has `set -euo pipefail`.
#
#   kt_tmpdir VAR          make a fresh scratch folder, removed when the script
#                          ends, and put its path in VAR
#   kt_start_x [--wm]      start Xvfb on a free display (and openbox), export DISPLAY;
#                          the server's pid goes to KT_XVFB_PID; the screen has
#                          KT_DEPTH bits per pixel (24 unless set)
#   kt_wait_window NAME [SECONDS]   print the id of the visible window captioned NAME
#   kt_wait_window_of PID [NAME] [SECONDS]  print the id of a visible window of PID
#   kt_property WID NAME   a window property's value as xprop prints it
#   kt_screenshot FILE [WID]        save the whole screen, or one window with
#                          its window-manager frame, as an image
#   kt_close_window WID    ask the window manager to close the window
#   kt_click_calculate WID click the main window's calculate button
#   kt_key KEY...          press keys as xdotool names them, to the focused window
#   kt_key_in WID KEY...   activate the window, then press keys in it, even
#                          keys that close it
#   kt_type TEXT           type text into the focused window
#   kt_type_three_rounds   fill in the main window's nine entries as a user
#                          does from start-up, down the Tab cycle: the scores
#                          95 88 102, the course ratings 71.2 70.4 73.1, Tab
#                          over the button, the slopes 128 121 135
#   kt_wait_exit PID [SECONDS]      wait for a background child of this shell;
#                          its exit code goes to KT_EXIT_CODE
#   kt_fail MESSAGE        report and stop
#   kt_start_program PROGRAM SHOTS  start it on a fresh X server with a window
#                          manager: KT_PID, KT_LOG, KT_SHOTS

KT_CLEANUP=()

kt_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the registered clean-up commands, last registered first.
kt_cleanup() {
  local i
  for ((i = ${#KT_CLEANUP[@]} - 1; i >= 0; i--)); do
    eval "${KT_CLEANUP[i]}" >/dev/null 2>&1 || true
  done
  KT_CLEANUP=()
}
trap kt_cleanup EXIT
trap 'exit 130' INT TERM

kt_on_exit() {
  KT_CLEANUP+=("$1")
}

# Sets a variable rather than printing, so that the clean-up is registered in
# this shell and not in a command substitution's subshell.
kt_tmpdir() {
  local _kt_new
  _kt_new=$(mktemp -d "${TMPDIR:-/tmp}/kotorina-test.XXXXXX")
  kt_on_exit "rm -rf '$_kt_new'"
  printf -v "$1" '%s' "$_kt_new"
}

# Polls until the command succeeds or SECONDS pass; returns its status.
kt_poll() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

_kt_display_ready() { [[ -s $1 ]] || ! kill -0 "$2" 2>/dev/null; }
_kt_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Tries random display numbers well above the ones people type by hand, so
# that a server someone starts on :0 or :99 never meets ours. Xvfb refuses a
# number another server holds; -displayfd tells when it is ready.
kt_start_x() {
  local with_wm=0
  [[ ${1:-} == --wm ]] && with_wm=1
  local dir number xvfb=
  kt_tmpdir dir
  for _ in 1 2 3 4 5 6 7 8; do
    number=$((200 + RANDOM % 4000))
    [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
    : >"$dir/display"
    Xvfb ":$number" -displayfd 3 -screen 0 "1280x1024x${KT_DEPTH:-24}" -nolisten tcp -noreset \
      3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    xvfb=$!
    kt_poll 20 _kt_display_ready "$dir/display" "$xvfb" || true
    if [[ -s $dir/display ]] && kill -0 "$xvfb" 2>/dev/null; then
      break
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
  done
  [[ -n $xvfb ]] || kt_fail "Xvfb did not start: $(cat "$dir/xvfb.log")"
  kt_on_exit "kill $xvfb; wait $xvfb"
  KT_XVFB_PID=$xvfb
  export DISPLAY=":$(head -n1 "$dir/display")"
  # The first key that xdotool presses makes the server take on the keymap
  # of its XTEST keyboard and tell every client that the mapping changed;
  # the window manager then drops and retakes its key grabs, and a key
  # pressed meanwhile (the F4 of Alt+F4) slips past it to the program. A
  # user's keyboard is there from the start: press one before any client.
  xdotool key shift || kt_fail "xdotool cannot press keys on $DISPLAY"
  # Programs started from here talk X11 to this server, whatever the
  # session around the test offers.
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  # A session would provide one; Qt warns without it.
  local runtime
  kt_tmpdir runtime
  export XDG_RUNTIME_DIR=$runtime
  if ((with_wm)); then
    openbox --sm-disable >"$dir/openbox.log" 2>&1 &
    local wm=$!
    kt_on_exit "kill $wm; wait $wm"
    kt_poll 20 _kt_wm_ready || kt_fail "openbox did not start: $(cat "$dir/openbox.log")"
  fi
}

_kt_find_window() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 | grep .
}

kt_wait_window() {
  local name=$1 seconds=${2:-20} pattern
  # xdotool matches a regular expression: anchor the caption and escape it.
  pattern="^$(printf '%s' "$name" | sed 's/[][\.*^$(){}+?|]/\\&/g')\$"
  kt_poll "$seconds" _kt_find_window "$pattern" >/dev/null ||
    kt_fail "no window captioned \"$name\" within ${seconds}s"
  _kt_find_window "$pattern"
}

# Prints the id of the first visible window of process PID (whose caption
# matches the regular expression NAME, when given); fails when the process
# ends or SECONDS pass first.
_kt_find_window_of() {
  xdotool search --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n1 | grep . && return 0
  kill -0 "$1" 2>/dev/null || return 2
  return 1
}
kt_wait_window_of() {
  local pid=$1 name=${2:-.} seconds=${3:-20} deadline status
  deadline=$((SECONDS + seconds))
  while :; do
    status=0
    _kt_find_window_of "$pid" "$name" || status=$?
    ((status == 0)) && return 0
    ((status == 2)) && kt_fail "process $pid ended before its window \"$name\" appeared"
    ((SECONDS < deadline)) || kt_fail "no window \"$name\" of process $pid within ${seconds}s"
    sleep 0.05
  done
}

# The value of a window's property as xprop prints it, after the "= ". Read
# in a UTF-8 locale, whatever the test runs under, so that a COMPOUND_TEXT
# or UTF8_STRING title prints as its characters.
kt_property() { LC_ALL=C.UTF-8 xprop -id "$1" "$2" | sed 's/^[^=]*= //'; }

# The calculate button stands at the bottom left of the main window's client
# area, inside its margin, at every density the tests use.
kt_click_calculate() {
  local height
  height=$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p')
  xdotool mousemove --window "$1" 40 $((height - 18)) click 1
}

kt_key() { xdotool key --clearmodifiers --delay 20 "$@"; }

# Keys for a window that may close on them (Return in a box, Alt+F4).
# xdotool's --window presses through the server while the window has the
# focus, else sends the events to the window itself; once a press has closed
# the window, the release goes nowhere and the key stays down in the server,
# its autorepeat reaching the next window (under openbox, Alt+F4 held closes
# every program started after it). The keys are released through the server
# afterwards; a key that is not down ignores it.
kt_key_in() {
  local window=$1
  shift
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" "$@" 2>/dev/null || true
  xdotool keyup "$@"
}

kt_type() { xdotool type --delay 20 "$1"; }

kt_type_three_rounds() {
  # The first score straight away, no select-all: it lands only if the
  # whole placeholder was selected at start-up.
  kt_type "95"
  local entry
  for entry in 88 102 71.2 70.4 73.1 - 128 121 135; do
    kt_key Tab
    # The button sits between the course and the slope ratings.
    [[ $entry == - ]] && continue
    kt_key ctrl+a
    kt_type "$entry"
  done
  sleep 0.2
}

kt_screenshot() {
  if [[ -n ${2:-} ]]; then
    import -frame -window "$2" "$1"
  else
    import -window root "$1"
  fi
}

# _NET_CLOSE_WINDOW through the window manager, which sends the program
# WM_DELETE_WINDOW: the same road as the title bar's close button.
# The window manager acts only on windows it manages, which it lists in
# _NET_CLIENT_LIST once it has framed them: wait for that first.
_kt_managed() {
  wmctrl -l 2>/dev/null | grep -qi "^$(printf '0x%08x' "$1") "
}
_kt_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
kt_close_window() {
  kt_poll 10 _kt_managed "$1" || kt_fail "the window manager never took window $1 on"
  wmctrl -i -c "$1"
}

# A child that has exited but not been waited for is a zombie, which kill -0
# still finds; its state in /proc tells it apart.
_kt_gone() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  [[ ${stat%% *} == Z ]]
}

KT_EXIT_CODE=
kt_wait_exit() {
  local pid=$1 seconds=${2:-10}
  if ! kt_poll "$seconds" _kt_gone "$pid"; then
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    kt_fail "process $pid did not end within ${seconds}s"
  fi
  KT_EXIT_CODE=0
  wait "$pid" || KT_EXIT_CODE=$?
}

# Starts PROGRAM in the background on a fresh X server with a window manager;
# its pid goes to KT_PID, its output to the file KT_LOG, and SHOTS (created)
# to KT_SHOTS for the screenshots.
kt_start_program() {
  KT_SHOTS=$2
  mkdir -p "$KT_SHOTS"
  local tmp
  kt_tmpdir tmp
  KT_LOG=$tmp/program.log
  kt_start_x --wm
  "$1" >"$KT_LOG" 2>&1 &
  KT_PID=$!
  kt_on_exit "kill -KILL $KT_PID"
}
