#!/usr/bin/env bash
# The same answers on Linux and on Windows: the Linux build's handicap-eval
# and the Windows build's handicap-eval.exe, under wine, read the same random
# lines (random_entries.awk) and must write the same bytes and end with the
# same exit code, in a locale whose decimal separator is a point and in one
# whose separator is a comma.
#
#   same_answers_test.sh LINUX-HANDICAP-EVAL WINDOWS-HANDICAP-EVAL WINE-PREFIX [LINES]
#
# Exit code 77 (skipped) when there is no Linux build to compare with.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/desktop.sh"
source "$here/../lib/wine.sh"

if (($# < 3)); then
  echo "usage: same_answers_test.sh LINUX-HANDICAP-EVAL WINDOWS-HANDICAP-EVAL WINE-PREFIX [LINES]" >&2
  exit 2
fi
linux=$1 windows=$2 lines=${4:-20000}
if [[ ! -x $linux ]]; then
  echo "SKIPPED: no Linux handicap-eval at '$linux' to compare with (scripts/build builds it;" \
    "scripts/build-windows passes its path)"
  exit 77
fi
kt_wine_use "$3"
unset DISPLAY WAYLAND_DISPLAY
kt_tmpdir dir

seed=20261212
for locale in C.UTF-8:. de_DE.UTF-8:,; do
  separator=${locale#*:} locale=${locale%:*}
  LC_ALL=C awk -v seed="$seed" -v cases="$lines" -v separator="$separator" \
    -f "$here/random_entries.awk" >"$dir/input"
  linux_status=0 windows_status=0
  LC_ALL=$locale "$linux" <"$dir/input" >"$dir/linux" || linux_status=$?
  LC_ALL=$locale wine "$windows" <"$dir/input" >"$dir/windows" || windows_status=$?

  if ! cmp -s "$dir/linux" "$dir/windows"; then
    echo "In $locale, the answers differ (line: input, then Linux, then Windows):" >&2
    paste -d '\n' <(nl -ba "$dir/input") <(nl -ba "$dir/linux") <(nl -ba "$dir/windows") |
      awk 'NR % 3 == 1 { input = $0 } NR % 3 == 2 { linux = $0 } NR % 3 == 0 && linux != $0 {
             print input; print linux; print $0; if (++shown == 5) exit }' | cat -A >&2
    echo "(random_entries.awk, seed $seed, $lines lines, separator '$separator')" >&2
    kt_fail "Linux and Windows give different answers"
  fi
  ((linux_status == windows_status)) ||
    kt_fail "in $locale, exit code $linux_status on Linux and $windows_status on Windows"
  echo "$locale: $(wc -l <"$dir/linux") answers alike ($(grep -c '^OK' "$dir/linux") results," \
    "$(grep -c '^ERR' "$dir/linux") errors, $(grep -c '^BAD' "$dir/linux") bad lines)"
done
