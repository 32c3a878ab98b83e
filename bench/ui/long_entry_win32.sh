#!/usr/bin/env bash
# Runs bench/ui/long_entry_win32.exe under wine on an X server of its own:
# a megabyte and ten pasted into the first score of the real main window,
# then the system's own entry field at the lengths it can still bear.
#
#   bench/ui/long_entry_win32.sh [BUILD-FOLDER]   (default: build-windows)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-windows}" && pwd)
program=$build/bench/long_entry_win32.exe
[[ -x $program ]] || { echo "no $program: scripts/build-windows builds it" >&2; exit 1; }
run() { bash "$root/tests/lib/wine-run-display" "$build/wine-prefix" "$program" "$@"; }
echo "-- our entry field, in the main window"
run 1 10
echo "-- the system's entry field (for comparison)"
run --system-edit 1000 10000 30000
