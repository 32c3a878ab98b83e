#!/usr/bin/env bash
# title_locale_test.sh KOTORINA: whatever the locale the program starts in,
# every title property of the main window holds the right text in a type
# that says how it is encoded: WM_NAME as COMPOUND_TEXT (or UTF8_STRING),
# never UTF-8 bytes labelled as a Latin-1 STRING; and a tool that looks the
# window up by its caption finds it.
set -euo pipefail
. "$(dirname "$0")/../lib/desktop.sh"
program=$1
kt_start_x --wm

# Read with a UTF-8 locale whatever the program was given.
utf8() { LC_ALL=C.UTF-8 "$@"; }

#      the program's locale environment
cases=("LC_ALL=C"
       "LC_ALL=POSIX"
       "LANG=C"
       ""
       "LANG=C.UTF-8")
for setting in "${cases[@]}"; do
  # shellcheck disable=SC2086 # the setting is one word or none
  env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES $setting "$program" 2>/dev/null &
  pid=$!
  window=$(kt_wait_window_of "$pid")
  label=${setting:-"no LANG at all"}
  check() { # property, expected xprop output
    local got
    got=$(utf8 xprop -id "$window" "$1")
    [[ $got == "$1$2" ]] || kt_fail "$label: $got, expected $1$2"
  }
  if utf8 xprop -id "$window" WM_NAME | grep -q '^WM_NAME(UTF8_STRING)'; then
    check WM_NAME '(UTF8_STRING) = "コトリナくん"'
  else
    check WM_NAME '(COMPOUND_TEXT) = "コトリナくん"'
  fi
  check _NET_WM_NAME '(UTF8_STRING) = "コトリナくん"'
  check WM_ICON_NAME '(STRING) = "kotorina"'
  check _NET_WM_ICON_NAME '(UTF8_STRING) = "kotorina"'
  check WM_CLASS '(STRING) = "kotorina", "kotorina"'
  # Tools of the C locale themselves find it by its caption.
  found=$(LC_ALL=C xdotool search --onlyvisible --name '^コトリナくん$' | head -n1)
  [[ $found == "$window" ]] || kt_fail "$label: xdotool does not find the window by its caption"
  kt_close_window "$window"
  kt_wait_exit "$pid"
  ((KT_EXIT_CODE == 0)) || kt_fail "$label: exit code $KT_EXIT_CODE"
  echo "$label: title properties right"
done
