#!/usr/bin/env bash
# screen_density_test.sh KOTORINA: the window scales itself by its own rule
# at every screen density (Xft.dpi): its font from the density and its
# controls from the font, the logo unscaled at 100 x 100 in its box's corner
# behind the 5-pixel band, the frame at its designed position (193, 104).
# A device scale set by the user (QT_SCALE_FACTOR) applies on top of that,
# and a window that would then run off the screen is moved just enough to
# lie inside it.
set -euo pipefail
. "$(dirname "$0")/../lib/desktop.sh"
program=$1
kt_tmpdir tmp

# Prints "x y width height" of the frame, "width height" of the client area
# and the logo's drawn box as "WxH+X+Y" within the client area.
measure() {
  "$program" 2>/dev/null &
  local pid=$! window ax ay w h l r t b background
  window=$(kt_wait_window_of "$pid" 'コトリナくん')
  kt_poll 10 _kt_managed "$window" || kt_fail "the window manager never took the window on"
  sleep 0.8 # framed, placed and painted
  read -r ax ay w h < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
  read -r l r t b < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  import -window "$window" "$tmp/client.png"
  background=$(convert "$tmp/client.png" -format '%[pixel:p{1,1}]' info:)
  # The logo: what is not the window colour in the top-left corner, above the button.
  logo=$(convert "$tmp/client.png" -crop "$((w / 4))x$((h * 72 / 100))+0+0" +repage -fuzz 3% \
    -bordercolor "$background" -border 1 -trim -format '%wx%h+%[fx:page.x-1]+%[fx:page.y-1]' info:)
  kill "$pid"
  kt_wait_exit "$pid"
  echo "$((ax - l)) $((ay - t)) $((w + l + r)) $((h + t + b)) $w $h $logo"
}

#      Xft.dpi  QT_SCALE_FACTOR
cases=(96       1
       120      1
       144      1
       192      1
       96       2
       120      2)
base_width=
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  dpi=${cases[i]} scale=${cases[i + 1]}
  read -r x y width height client_width _ logo < <(
    # A server of its own for each density, stopped when the subshell ends
    # (traps and clean-ups are not inherited by a subshell).
    KT_CLEANUP=()
    trap kt_cleanup EXIT
    kt_start_x --wm
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi
"
    QT_SCALE_FACTOR=$scale measure
  )
  label="Xft.dpi $dpi, QT_SCALE_FACTOR $scale"
  # The logo and the band: unscaled by the density, scaled by the device scale.
  [[ $logo == "$((100 * scale))x$((100 * scale))+$((5 * scale))+$((5 * scale))" ]] ||
    kt_fail "$label: logo drawn $logo, expected $((100 * scale))x$((100 * scale))+$((5 * scale))+$((5 * scale))"
  if ((scale == 1)); then
    ((x == 193 && y == 104)) || kt_fail "$label: frame at ($x, $y), expected (193, 104)"
    # The layout follows the font, which follows the density: within a
    # tenth of dpi / 96 of the 96-dpi window's width.
    [[ -n $base_width ]] || base_width=$client_width
    expected=$((base_width * dpi / 96))
    ((client_width * 10 >= expected * 9 && client_width * 10 <= expected * 11)) ||
      kt_fail "$label: client area $client_width wide, expected about $expected"
  else
    # Inside the 1280 x 1024 screen, moved no further than needed: the
    # right edge at the screen's (a frame pixel of rounding aside), the top
    # where it was designed to be.
    ((x >= 0 && y >= 0 && x + width <= 1280 && y + height <= 1024)) ||
      kt_fail "$label: frame $width x $height at ($x, $y) runs off the screen"
    ((x + width >= 1278)) || kt_fail "$label: frame at ($x, $y) moved further than needed"
    ((y == 104 * scale)) || kt_fail "$label: frame at ($x, $y), expected its top at $((104 * scale))"
  fi
  echo "$label: frame at ($x, $y), $width x $height; logo $logo"
done
