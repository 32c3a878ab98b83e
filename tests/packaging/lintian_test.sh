#!/usr/bin/env bash
# Builds the Debian package and runs lintian on it with every tag shown
# (--pedantic -I -E). Any tag lintian still reports fails the test: a tag is
# either fixed or overridden in the package's own override file
# (/usr/share/lintian/overrides/kotorina), and every override there has a
# comment above it that says why it is right to keep. Overrides that no
# longer match anything are reported by lintian itself (unused-override).
# Usage: lintian_test.sh BUILD_DIR
set -euo pipefail
build=$1
. "$(dirname "$0")/../lib/desktop.sh"
. "$(dirname "$0")/../lib/package.sh"
command -v lintian >/dev/null || kt_fail "lintian is not installed"

kt_tmpdir tmp
kt_build_deb "$build" deb

# --- the override file: each override justified by a comment above it -----
dpkg-deb -x "$deb" "$tmp/root"
overrides=$tmp/root/usr/share/lintian/overrides/kotorina
if [[ -f $overrides ]]; then
  awk '
    /^[[:space:]]*#/ { commented = 1; next }
    /^[[:space:]]*$/ { commented = 0; next }
    !commented { print "line " NR ": " $0; bad = 1 }
    { commented = 0 }
    END { exit bad }
  ' "$overrides" >"$tmp/unjustified" ||
    kt_fail "overrides without a comment above them saying why: $(cat "$tmp/unjustified")"
fi

# --- lintian ----------------------------------------------------------------
# Exit code 2 means tags were found, which the output below tells; anything
# else non-zero means lintian itself failed.
status=0
lintian --pedantic -I -E --show-overrides "$deb" >"$tmp/lintian.out" 2>"$tmp/lintian.err" || status=$?
((status == 0 || status == 2)) || kt_fail "lintian failed ($status): $(cat "$tmp/lintian.err" "$tmp/lintian.out")"
# Tag lines begin with their kind: E(rror), W(arning), I(nfo), P(edantic),
# X (experimental), C (classification); O is an overridden tag, N its comment.
grep -E '^O: ' "$tmp/lintian.out" | sed 's/^/overridden: /' || true
if grep -E '^[EWIPXC]: ' "$tmp/lintian.out" >"$tmp/tags"; then
  kt_fail "lintian reports tags that are neither fixed nor overridden:
$(cat "$tmp/tags")"
fi
echo "lintian: $(basename "$deb") is clean"
