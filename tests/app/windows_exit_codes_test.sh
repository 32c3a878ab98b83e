#!/usr/bin/env bash
# windows_exit_codes_test.sh KOTORINA BROKEN-FORM WINE-PREFIX: the Windows
# build under wine ends with exit code 217 and "Runtime error 217 at
# <address>" on standard error when it cannot have windows at all (wine with
# no display); and with exit code 1 when the main window cannot be built:
# the last-resort box comes up captioned "アプリケーション エラー", the report
# names the class, the module and the message.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/desktop.sh"
source "$here/../lib/wine.sh"
program=$(realpath "$1") broken=$(realpath "$2")
kt_wine_use "$3"
kt_wine_locale ja_JP.UTF-8
kt_tmpdir tmp

code=0
env -u DISPLAY -u WAYLAND_DISPLAY wine "$program" 2>"$tmp/errors" || code=$?
((code == 217)) || kt_fail "without a display: exit code $code, expected 217; $(cat "$tmp/errors")"
tr -d '\r' <"$tmp/errors" >"$tmp/errors.txt"
grep -Eq '^Runtime error 217 at [0-9A-F]{16}$' "$tmp/errors.txt" || kt_fail "stderr: $(cat "$tmp/errors.txt")"
echo "without a display: exit code 217, $(tr -d '\r' <"$tmp/errors" | tail -1)"

kt_start_x --wm
wine "$broken" 2>"$tmp/report" &
pid=$!
box=$(kt_wait_window_of "$pid" 'アプリケーション エラー' 30)
kt_key_in "$box" Return
kt_wait_exit "$pid" 20
((KT_EXIT_CODE == 1)) || kt_fail "a main window that cannot be built: exit code $KT_EXIT_CODE, expected 1"
tr -d '\r' <"$tmp/report" >"$tmp/report.txt"
module=$(basename "$broken")
grep -Eq "^EConvertErrorがモジュール $module の [0-9A-F]{16} で発生しました。\$" "$tmp/report.txt" ||
  kt_fail "report: $(cat "$tmp/report.txt")"
grep -q '^フォームを構築できません.$' "$tmp/report.txt" || kt_fail "message: $(cat "$tmp/report.txt")"
echo "a main window that cannot be built: exit code 1, report: $(tr '\n' ' ' <"$tmp/report.txt")"
