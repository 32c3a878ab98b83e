# Colours in screenshots of the main window's client area, for the tests of
# colour schemes on every port. Source after desktop.sh.

# kt_pixel FILE X Y: the colour there as six hex digits.
kt_pixel() { convert "$1" -format '%[hex:p{'"$2,$3"'}]' info: | cut -c1-6 | tr 'A-F' 'a-f'; }

# kt_label FILE NAME X Y W H GROUND: the area's most frequent colour is GROUND
# and some pixel in it contrasts with it by 4.5:1 or more.
kt_label() {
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

# kt_at FILE V: a designed coordinate where the window shows it: the controls
# keep their design's proportions, scaled with the font's text height, as
# the client area's width tells (425 pixels of controls between the 5-pixel
# margins at the design's size).
kt_at() {
  local width
  width=$(identify -format '%w' "$1")
  awk -v v="$2" -v w="$width" 'BEGIN { printf "%d", 5 + int(v * (w - 10) / 425 + 0.5) }'
}


# kt_check_window FILE FACE FIELD HIGHLIGHT: fixed points of the main
# window's client area: the margin in FACE, a field's ground (Edit5's, right
# of its short text) in FIELD, and the labels readable on their grounds:
# Label1 on FACE, Label7 on HIGHLIGHT, Label8 on cream.
kt_check_window() {
  local file=$1 face=$2 field=$3 highlight=$4 got
  got=$(kt_pixel "$file" 1 1)
  [[ $got == "$face" ]] || kt_fail "$file: margin $got, expected $face"
  got=$(kt_pixel "$file" "$(kt_at "$file" 314)" "$(kt_at "$file" 42)")
  [[ $got == "$field" ]] || kt_fail "$file: field $got, expected $field"
  kt_label "$file" Label1 "$(kt_at "$file" 120)" "$(kt_at "$file" 8)" 36 11 "$face"
  kt_label "$file" Label7 "$(kt_at "$file" 176)" "$(kt_at "$file" 104)" 60 11 "$highlight"
  kt_label "$file" Label8 "$(kt_at "$file" 176)" "$(kt_at "$file" 120)" 60 11 fffbf0
}
