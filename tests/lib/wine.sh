# Helpers for running the Windows build's programs under wine, in a private
# prefix of their own that never touches the user's ~/.wine. Source this
# file from a bash script that has `set -euo pipefail`.
#
#   kt_wine_use PREFIX     run wine in PREFIX from now on (exports WINEPREFIX
#                          and the settings below); creates the prefix on
#                          first use, later uses find it ready
#   kt_wine ARGS...        run wine with those arguments
#   kt_wine_locale NAME    run wine's programs in the Unix locale NAME (for
#                          instance de_DE.UTF-8): Windows' user locale and its
#                          regional settings follow it
#   kt_wine_default_locale the locale programs run in unless the caller set
#                          LC_ALL: Japanese (ja_JP.UTF-8), the program's users'
#                          own, which the GUI tests choose too
#   kt_wine_set_decimal SEP   set the user's decimal separator in the regional
#                          settings (Control Panel\International, sDecimal)
#   kt_wine_stop           end the prefix's wine session, with every program
#                          still running in it, and wait for its server to exit
#   kt_probe ARGS...       run the build's desktop-probe.exe (its path in
#                          KT_PROBE): what a test sees and does from inside wine
#   kt_probe_window CLASS  the probe's line for the program's window of CLASS
#                          ("class|caption|flags|x y w h|owner's class")
#   kt_probe_flags CLASS   its flags: v(isible) i(conic) z(oomed) e(nabled),
#                          "-" for each that it is not
#   kt_probe_cleanup       end, when the script ends, whatever program of the
#                          port's it left running in the wine session (one
#                          that lost its display would stay there for ever)
#
# The prefix:
# - 64-bit; mscoree and mshtml disabled, so wine never offers to download
#   Mono or Gecko; WINEDEBUG=-all keeps wine's own diagnostics off stderr;
# - created headless (wineboot without a display); console programs never
#   need one, GUI tests export DISPLAY for their own X server;
# - the Japanese window font and the dialog fonts replaced by the IPA fonts
#   (fonts-ipafont-gothic), so that Japanese text never shows as boxes.
#
# The decimal separator that a program reads (GetLocaleInfoEx for the user's
# default locale, wine 8) is the user's own setting, sDecimal under
# HKCU\Control Panel\International, and without one the locale's: "," for
# de_DE.UTF-8. That key belongs to the locale wine was last started in: a
# program started in another Unix locale makes wine rewrite it for that
# locale. So choose the locale first, then set the separator, and start the
# program in the same locale.
#
# Programs started one after another share a wine session only while one is
# running: Debian's wineserver ends with its last program. tests/lib/
# wine-server keeps one up for a whole CTest run. A program started in it
# with DISPLAY set shows its windows on that display, though the session
# itself was started without one.

kt_wine_use() {
  export WINEPREFIX
  WINEPREFIX=$(mkdir -p "$1" && cd "$1" && pwd)
  export WINEARCH=win64
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # No desktop integration: no menu entries or file associations in the
  # user's own desktop for what gets installed into the prefix.
  export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe="
  kt_wine_prefix_ready
}

kt_wine() {
  wine "$@"
}

kt_wine_locale() {
  export LC_ALL=$1
}

# Every program started in another locale than the last one makes wine
# rewrite the user's regional settings for it (above): tests that set them
# hold a lock, and every other program runs in the one locale they use, so
# that no program started beside them puts the settings back underneath.
kt_wine_default_locale() {
  export LC_ALL=${LC_ALL:-ja_JP.UTF-8}
}

kt_wine_set_decimal() {
  wine reg add 'HKCU\Control Panel\International' /v sDecimal /t REG_SZ /d "$1" /f >/dev/null
}

KT_PROBE=
kt_probe() { wine "$KT_PROBE" "$@"; }
kt_probe_window() { kt_probe windows | tr -d '\r' | grep "^$1|"; }
kt_probe_flags() { kt_probe_window "$1" | cut -d'|' -f3; }
kt_probe_cleanup() { kt_on_exit "wine '$KT_PROBE' kill"; }

kt_wine_stop() {
  wineserver -k 2>/dev/null || true
  timeout 10 wineserver -w 2>/dev/null || true
}

# Creates the prefix once. Concurrent callers wait for the first to finish;
# the marker file is written last, so a prefix whose creation was cut off is
# made again from scratch.
kt_wine_prefix_ready() {
  local marker=$WINEPREFIX/.kotorina-ready
  [[ -f $marker ]] && return 0
  (
    exec 8>"$WINEPREFIX.lock"
    flock 8
    [[ -f $marker ]] && exit 0
    find "$WINEPREFIX" -mindepth 1 -delete
    unset DISPLAY WAYLAND_DISPLAY
    wineboot --init >/dev/null 2>&1
    wineserver -w
    kt_wine_replace_fonts
    wineserver -w
    touch "$marker"
  )
}

kt_wine_replace_fonts() {
  local reg
  reg=$(mktemp "${TMPDIR:-/tmp}/kotorina-fonts.XXXXXX.reg")
  # reg import reads UTF-16 with a byte-order mark whatever the locale.
  iconv -f UTF-8 -t UTF-16 >"$reg" <<'EOF'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"ＭＳ Ｐゴシック"="IPAPGothic"
"MS PGothic"="IPAPGothic"
"ＭＳ ゴシック"="IPAGothic"
"MS Gothic"="IPAGothic"
"ＭＳ ＵＩ Ｇｏｔｈｉｃ"="IPAPGothic"
"MS UI Gothic"="IPAPGothic"
"MS Shell Dlg"="IPAPGothic"
"MS Shell Dlg 2"="IPAPGothic"
"Tahoma"="IPAPGothic"
EOF
  wine reg import "$reg" >/dev/null 2>&1
  rm -f "$reg"
}
