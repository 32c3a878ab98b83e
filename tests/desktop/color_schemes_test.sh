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

# pixel FILE X Y: the colour there as six hex digits.
pixel() { convert "$1" -format '%[hex:p{'"$2,$3"'}]' info: | cut -c1-6 | tr 'A-F' 'a-f'; }

# label FILE NAME X Y W H GROUND: the area's most frequent colour is GROUND
# and some pixel in it contrasts with it by 4.5:1 or more.
label() {
  local file=$1 name=$2 x=$3 y=$4 w=$5 h=$6 ground=$7
  convert "$file" -crop "${w}x$h+$x+$y" +repage txt:- | awk -v name="$name" -v want="$ground" '
    function byte(hex, at) { return 16 * (index("0123456789abcdef", substr(hex, at, 1)) - 1) + index("0123456789abcdef", substr(hex, at + 1, 1)) - 1 }
    function lin(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : exp(2.4 * log((c + 0.055) / 1.055)) }
    function lum(hex) { return 0.2126 * lin(byte(hex, 1)) + 0.7152 * lin(byte(hex, 3)) + 0.0722 * lin(byte(hex, 5)) }
    /^[0-9]/ { hex = tolower(substr($3, 2, 6)); count[hex]++ }
    END {
      for (c in count) if (count[c] > most) { most = count[c]; top = c }
      if (top != want) { printf "%s: ground %s, expected %s\n", name, top, want; exit 1 }
      g = lum(top)
      for (c in count) { l = lum(c); r = l > g ? (l + 0.05) / (g + 0.05) : (g + 0.05) / (l + 0.05); if (r > best) best = r }
      if (best < 4.5) { printf "%s: text at %.2f:1 on %s\n", name, best, top; exit 1 }
    }' || kt_fail "$file: the label $name is not readable"
}

# at FILE V: a designed coordinate where the window shows it: the controls
# keep their design's proportions, scaled with the font's text height, as
# the client area's width tells (425 pixels of controls between the 5-pixel
# margins at the design's size).
at() {
  local width
  width=$(identify -format '%w' "$1")
  awk -v v="$2" -v w="$width" 'BEGIN { printf "%d", 5 + int(v * (w - 10) / 425 + 0.5) }'
}

# check FILE SCHEME: fixed points of the main window's client area.
check() {
  local file=$1 scheme=$2 got
  got=$(pixel "$file" 1 1)
  [[ $got == "${face[$scheme]}" ]] || kt_fail "$file: margin $got, expected ${face[$scheme]}"
  # Inside Edit5 ("72", short), right of its text.
  got=$(pixel "$file" "$(at "$file" 314)" "$(at "$file" 42)")
  [[ $got == "${field[$scheme]}" ]] || kt_fail "$file: field $got, expected ${field[$scheme]}"
  label "$file" Label1 "$(at "$file" 120)" "$(at "$file" 8)" 36 11 "${face[$scheme]}"
  label "$file" Label7 "$(at "$file" 176)" "$(at "$file" 104)" 60 11 "${highlight_label[$scheme]}"
  label "$file" Label8 "$(at "$file" 176)" "$(at "$file" 120)" 60 11 fffbf0
}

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
    [[ $(pixel "$shots/switched-$scheme.png" 1 1) == "${face[$scheme]}" ]]; do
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
