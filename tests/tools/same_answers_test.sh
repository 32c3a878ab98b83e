#!/usr/bin/env bash
# The same answers on every system: the Linux build's handicap-eval and
# another build's (the Windows build's handicap-eval.exe under wine, the web
# build's handicap-eval.js under Node) read the same random lines
# (random_entries.awk) and must write the same bytes and end with the same
# exit code, in a locale whose decimal separator is a point and in one whose
# separator is a comma.
#
#   same_answers_test.sh LINUX-HANDICAP-EVAL OTHER-HANDICAP-EVAL RUNNER [LINES]
#
# RUNNER is wine:PREFIX (wine in that prefix) or node.
# Exit code 77 (skipped) when there is no Linux build to compare with.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/desktop.sh"

if (($# < 3)); then
  echo "usage: same_answers_test.sh LINUX-HANDICAP-EVAL OTHER-HANDICAP-EVAL wine:PREFIX|node [LINES]" >&2
  exit 2
fi
linux=$1 other=$2 lines=${4:-20000}
if [[ ! -x $linux ]]; then
  echo "SKIPPED: no Linux handicap-eval at '$linux' to compare with (scripts/build builds it;" \
    "scripts/build-windows and scripts/test pass its path)"
  exit 77
fi
case $3 in
  wine:*)
    source "$here/../lib/wine.sh"
    kt_wine_use "${3#wine:}"
    unset DISPLAY WAYLAND_DISPLAY
    name=Windows
    run_other() { wine "$other"; }
    ;;
  node)
    name=WebAssembly
    run_other() { node "$other"; }
    ;;
  *)
    echo "same_answers_test.sh: no runner '$3' (wine:PREFIX or node)" >&2
    exit 2
    ;;
esac
kt_tmpdir dir

seed=20261212
for locale in C.UTF-8:. de_DE.UTF-8:,; do
  separator=${locale#*:} locale=${locale%:*}
  LC_ALL=C awk -v seed="$seed" -v cases="$lines" -v separator="$separator" \
    -f "$here/random_entries.awk" >"$dir/input"
  linux_status=0 other_status=0
  LC_ALL=$locale "$linux" <"$dir/input" >"$dir/linux" || linux_status=$?
  LC_ALL=$locale run_other <"$dir/input" >"$dir/other" || other_status=$?

  if ! cmp -s "$dir/linux" "$dir/other"; then
    echo "In $locale, the answers differ (line: input, then Linux, then $name):" >&2
    paste -d '\n' <(nl -ba "$dir/input") <(nl -ba "$dir/linux") <(nl -ba "$dir/other") |
      awk 'NR % 3 == 1 { input = $0 } NR % 3 == 2 { linux = $0 } NR % 3 == 0 && linux != $0 {
             print input; print linux; print $0; if (++shown == 5) exit }' | cat -A >&2
    echo "(random_entries.awk, seed $seed, $lines lines, separator '$separator')" >&2
    kt_fail "Linux and $name give different answers"
  fi
  ((linux_status == other_status)) ||
    kt_fail "in $locale, exit code $linux_status on Linux and $other_status on $name"
  echo "$locale: $(wc -l <"$dir/linux") answers alike ($(grep -c '^OK' "$dir/linux") results," \
    "$(grep -c '^ERR' "$dir/linux") errors, $(grep -c '^BAD' "$dir/linux") bad lines)"
done
