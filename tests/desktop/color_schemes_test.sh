#!/usr/bin/env bash
# color_schemes_test.sh KOTORINA SHOTS: the program in a light, a dark and a
# high-contrast colour scheme, as a desktop without one of its own gives Qt
# programs a scheme: through qt6ct, the platform theme reading a colour
# scheme file named in ~/.config/qt6ct/qt6ct.conf. Each scheme is shown from
# start-up and again switched to while the program runs (qt6ct applies a
# changed file after a few seconds). At fixed points of the window's
# screenshot: the margin and a field take the scheme's colours, and every
# label, those in the white credit box above all, shows its text at a
# contrast of at least 4.5:1 on its ground. Screenshots stay in SHOTS.
set -euo pipefail
. "$(dirname "$0")/../lib/desktop.sh"
. "$(dirname "$0")/../lib/colors.sh"
program=$1
shots=$2
schemes=$(cd "$(dirname "$0")/color_schemes" && pwd)
mkdir -p "$shots"
kt_tmpdir tmp
export XDG_CONFIG_HOME=$tmp/config QT_QPA_PLATFORMTHEME=qt6ct
mkdir -p "$XDG_CONFIG_HOME/qt6ct"

# Writes the configuration naming the scheme ("light": none, Qt's own
# palette), in one step, as a settings program saves it.
use_scheme() {
  if [[ $1 == light ]]; then
    printf '[Appearance]\ncustom_palette=false\n' >"$tmp/qt6ct.conf"
  else
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\n' "$schemes/$1.conf" >"$tmp/qt6ct.conf"
  fi
  mv "$tmp/qt6ct.conf" "$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
}

# The colours of each scheme at the points checked: the window's margin
# (the button colour), an entry field's ground (the base colour), the
# highlight label's ground in the credit box.
declare -A face=([light]=efefef [dark]=31363b [high_contrast]=000000)
declare -A field=([light]=ffffff [dark]=1b1e20 [high_contrast]=000000)
declare -A highlight_label=([light]=ffffff [dark]=ffffff [high_contrast]=ffffff)

# check FILE SCHEME: the scheme's colours at the fixed points.
check() { kt_check_window "$1" "${face[$2]}" "${field[$2]}" "${highlight_label[$2]}"; }

# The window's client area, without the window manager's frame.
client_shot() { import -window "$1" "$2"; }

kt_start_x --wm
for scheme in light dark high_contrast; do
  use_scheme "$scheme"
  "$program" 2>"$tmp/errors" &
  pid=$!
  window=$(kt_wait_window_of "$pid")
  sleep 0.5
  client_shot "$window" "$shots/$scheme.png"
  kt_screenshot "$shots/$scheme-framed.png" "$window"
  check "$shots/$scheme.png" "$scheme"
  kt_close_window "$window"
  kt_wait_exit "$pid"
  ((KT_EXIT_CODE == 0)) || kt_fail "$scheme: exit code $KT_EXIT_CODE: $(cat "$tmp/errors")"
  echo "$scheme from start-up: readable"
done

# Switched while the program runs, and back.
use_scheme light
"$program" 2>"$tmp/errors" &
pid=$!
window=$(kt_wait_window_of "$pid")
sleep 0.5
for scheme in dark high_contrast light; do
  use_scheme "$scheme"
  deadline=$((SECONDS + 15))
  until client_shot "$window" "$shots/switched-$scheme.png" &&
    [[ $(kt_pixel "$shots/switched-$scheme.png" 1 1) == "${face[$scheme]}" ]]; do
    ((SECONDS < deadline)) || kt_fail "the window did not take up the $scheme scheme"
    sleep 0.5
  done
  sleep 0.5
  client_shot "$window" "$shots/switched-$scheme.png"
  check "$shots/switched-$scheme.png" "$scheme"
  echo "switched to $scheme: readable"
done
kt_close_window "$window"
kt_wait_exit "$pid"
((KT_EXIT_CODE == 0)) || kt_fail "exit code $KT_EXIT_CODE: $(cat "$tmp/errors")"
