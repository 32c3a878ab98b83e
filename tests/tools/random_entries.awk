# Writes CASES random lines of nine TAB-separated entry texts for
# handicap-eval, the same lines for the same SEED with any awk:
#
#   LC_ALL=C awk -v seed=1 -v cases=20000 -v separator=, -f random_entries.awk
#
# SEPARATOR is the decimal separator of the locale the lines are meant for
# ("." when not given): four lines in five use it, the others the other one.
#
# Most lines are rounds as people type them: scores, course ratings and slope
# ratings of the usual sizes, with a point or a comma before the decimals.
# Among them, on purpose: zeros of both signs, zero slopes, exponents small
# and huge, the edges of the double and extended ranges, whole numbers next
# to 2^63, long digit strings, blanks, signs, and texts that are no numbers
# at all (letters, full-width digits, a carriage return, a Ctrl+Z, bytes that
# are no UTF-8). A few lines have eight or ten fields.

# Park and Miller's generator: products stay below 2^46, exact in any awk's
# doubles.
function next_random() {
  state = (state * 16807) % 2147483647
  return state
}
function below(n) { return next_random() % n }
function chance(percent) { return below(100) < percent }
function pick(list, count) { return list[below(count) + 1] }

function digits(count,   text, i) {
  text = ""
  for (i = 0; i < count; i++) text = text below(10)
  return text
}

function decimal(whole, fraction_digits, separator) {
  if (fraction_digits == 0) return whole
  return whole separator digits(fraction_digits)
}

function score(separator) {
  return chance(80) ? 55 + below(80) : decimal(55 + below(80), 1, separator)
}
function course_rating(separator) {
  return chance(85) ? decimal(62 + below(18), 1, separator) : 62 + below(18)
}
function slope_rating(separator) {
  return chance(95) ? 55 + below(101) : decimal(55 + below(101), 1, separator)
}

# Sign, digits, separator, digits, exponent, each maybe there, maybe not.
function number_shape(separator,   text) {
  text = chance(20) ? pick(signs, sign_count) : ""
  text = text digits(below(4) == 0 ? below(25) : below(6))
  if (chance(60)) text = text separator digits(below(4) == 0 ? below(25) : below(4))
  if (chance(30)) {
    text = text (chance(50) ? "e" : "E") (chance(50) ? pick(signs, sign_count) : "")
    text = text (chance(80) ? below(chance(50) ? 400 : 5100) : digits(below(6)))
  }
  if (chance(10)) text = " " text
  if (chance(10)) text = text "  "
  return text
}

function odd_text(separator,   c) {
  if (chance(20)) return digits(50 + below(300))
  if (chance(20)) return digits(1 + below(20)) separator digits(100 + below(200))
  if (chance(10)) return "1e" digits(10 + below(30))
  if (chance(10)) {
    c = sprintf("%c", 1 + below(255))
    return c == "\t" || c == "\n" ? "x" : c
  }
  return pick(odd, odd_count)
}

function entry(kind, separator) {
  if (plain || chance(85)) {
    if (kind == 0) return score(separator)
    if (kind == 1) return course_rating(separator)
    return slope_rating(separator)
  }
  if (chance(40)) return pick(special, special_count)
  if (chance(50)) return number_shape(separator)
  return odd_text(separator)
}

BEGIN {
  state = seed % 2147483646 + 1
  usual = separator == "," ? "," : "."
  sign_count = split("+ -", signs, " ")
  special_count = split("0|-0|.|-.|,|-,|+72|72.|72,|.5|,5|00072.50|-113|113|1e5|1E-2|7.2e1|1e|1e+|1E-|" \
    "1e-400|1e400|1e500|1e0499|1e4932|1e4933|1e4999|0e4999|1e5000|1e-5000|4.9e-324|2e-324|" \
    "2.2250738585072014e-308|1.7976931348623157e308|1.7976931348623158e308|1.797693134862316e308|" \
    "-1e308|1e308|9223372036854775807|9223372036854775808|27670116110564327424|-27670116110564327424|" \
    "12345678901234567890|33.876417|33,876417|72.5|72,5|71.7|70.2|68.4|74.4|75.3", special, "|")
  odd_count = split("| |   |+|-|- 72|+-72|1 e5|1.5.2|1,5,2|1,000|0x10|72a|e5|.e5|inf|nan|NaN|Score1|" \
    "CR1|SR1|７２|１１３|ー|ﾃｽﾄ|　72|72　|\r|72\r|\r72|\032|72\032|\377\376|\303|\343\200|" \
    "ｅ５|72e|72e+5x|1ee5|1e_5", odd, "|")

  zero_count = split("0 -0 . -. , 0e5 0.0 0,0 -0e-5", zeros, " ")
  huge_count = split("27670116110564327424 -27670116110564327424 27670116110564327423 1e308 -1e308 " \
    "9.3e18 -9.3e18", huge, " ")

  for (line = 0; line < cases; line++) {
    # Mostly one separator for the whole line, as one person types it, and
    # mostly the one of the locale the lines are meant for.
    separator = chance(80) ? usual : usual == "." ? "," : "."
    fields = 9
    # Half the lines hold ordinary entries only.
    plain = chance(50)
    if (chance(1)) fields = chance(50) ? 8 : 10
    for (n = 0; n < fields; n++) {
      if (chance(3)) separator = separator == "." ? "," : "."
      field[n] = entry(int(n / 3) % 3, separator)
    }
    # Rounds that stop the arithmetic: a zero slope, with the score equal to
    # the course rating (0 / 0) or not; slopes so small that the average
    # overflows; averages beyond the 64-bit integers.
    round = below(3)
    if (chance(3)) {
      if (chance(50)) field[round + 3] = field[round]
      field[round + 6] = pick(zeros, zero_count)
    }
    if (chance(1)) field[round + 6] = chance(50) ? "1e-307" : "4.9e-324"
    if (chance(1)) {
      field[round] = pick(huge, huge_count)
      field[round + 3] = "0"
      field[round + 6] = "113"
    }
    text = field[0]
    for (n = 1; n < fields; n++) text = text "\t" field[n]
    print text
  }
}
