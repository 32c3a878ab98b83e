# Building the Debian package for the tests that check it. Source this file
# after tests/lib/desktop.sh (it uses kt_tmpdir and kt_fail).
#
#   kt_build_deb BUILD_DIR VAR   run cpack on the build into a fresh scratch
#                                folder and put the .deb's path in VAR

kt_build_deb() {
  local build=$1 out
  kt_tmpdir out
  cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    kt_fail "cpack failed: $(cat "$out/cpack.log")"
  local debs=("$out"/kotorina_*.deb)
  [[ -f ${debs[0]} ]] || kt_fail "cpack made no kotorina_*.deb: $(ls "$out")"
  printf -v "$2" '%s' "${debs[0]}"
}
