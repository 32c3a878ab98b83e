#!/usr/bin/env bash
# windows_title_test.sh KOTORINA DESKTOP-PROBE WINE-PREFIX: the Windows
# build's title, on its taskbar entry, comes from the name of the executable
# as the user named it, by the title rule in the system's ANSI code page:
# in a Japanese Windows (code page 932) a folder whose name holds a
# double-byte character with the backslash's code as its second byte does
# not split the path; in a Western one (code page 1252, OEM code page 850)
# a file name's accented letters stay as they are.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/desktop.sh"
source "$here/../lib/wine.sh"
program=$(realpath "$1")
KT_PROBE=$(realpath "$2")
kt_wine_use "$3"
kt_start_x --wm
kt_probe_cleanup
kt_tmpdir tmp

entry_shows() { [[ $(kt_probe_flags KotorinaApplication) == v* ]]; }

check_title() {  # LOCALE RELATIVE-PATH TITLE
  local locale=$1 path=$tmp/$2 title=$3 pid
  mkdir -p "$(dirname "$path")"
  cp "$program" "$path"
  LC_ALL=$locale wine "$path" 2>/dev/null &
  pid=$!
  kt_poll 30 entry_shows || kt_fail "$2: no taskbar entry"
  local seen
  seen=$(LC_ALL=$locale kt_probe_window KotorinaApplication | cut -d'|' -f2)
  LC_ALL=$locale kt_probe taskbar close
  kt_wait_exit "$pid" 20
  [[ $seen == "$title" ]] || kt_fail "$2 in $locale: the title is '$seen', expected '$title'"
  echo "$2 in $locale: $seen"
}

check_title ja_JP.UTF-8 Tools/HCCALC.EXE Hccalc
check_title ja_JP.UTF-8 golf/Golf.Tool.Plus.exe Golf
check_title ja_JP.UTF-8 Release.2/Calc.exe Calc
check_title ja_JP.UTF-8 ソフト/HcCalc.exe Hccalc
check_title ja_JP.UTF-8 ツール/ソフト.EXE ソフト
check_title de_DE.UTF-8 Spiele/ÄRGER.EXE Ärger
