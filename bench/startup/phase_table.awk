# Prints the phase table from the records of phase_records.awk (and the
# outside ones the scripts add: "mapped" and "painted", as x_watch saw them,
# with "-" for their steps): for each segment (start-up, first click, later
# clicks) and each mark, the medians over the runs of when it came (ms after
# exec or after the click's release), how long the step before it took, and
# the main thread's CPU time in that step, for each program side by side.
# Rows come in the order the later program's marks come in.
#
#   awk -v first=minimal -v second=kotorina -f phase_table.awk RECORDS
function median(list, n, v, i, j, t) {
  n = split(list, v, " ")
  if (n == 0) return "-"
  for (i = 2; i <= n; i++) {
    t = v[i] + 0
    for (j = i - 1; j >= 1 && v[j] + 0 > t; j--) v[j + 1] = v[j]
    v[j + 1] = t
  }
  return n % 2 ? v[(n + 1) / 2] + 0 : (v[n / 2] + v[n / 2 + 1]) / 2
}
function cell(value) { return value == "-" || value < 0 ? "-" : sprintf("%.2f", value) }
{
  key = $1 SUBSEP $2 SUBSEP $3
  at[key] = at[key] " " $4
  if ($5 != "-") step[key] = step[key] " " $5
  if ($6 != "-" && $6 >= 0) cpu[key] = cpu[key] " " $6
  if (!(($2 SUBSEP $3) in known)) {
    known[$2 SUBSEP $3] = 1
    count[$2]++
    row[$2, count[$2]] = $3
  }
  runs[$1 SUBSEP $2 SUBSEP $3]++
}
END {
  split("start first later", segments, " ")
  title["start"] = "start-up, ms after exec"
  title["first"] = "first click, ms after the release"
  title["later"] = "later clicks, ms after the release"
  for (s = 1; s <= 3; s++) {
    seg = segments[s]
    if (count[seg] == 0) continue
    # Rows by when the second program's mark came, else the first's.
    n = 0
    for (i = 1; i <= count[seg]; i++) {
      mark = row[seg, i]
      k = (second SUBSEP seg SUBSEP mark) in at ? second : first
      t = median(at[k SUBSEP seg SUBSEP mark])
      for (j = n; j >= 1 && order_at[j] > t; j--) {
        order[j + 1] = order[j]
        order_at[j + 1] = order_at[j]
      }
      order[j + 1] = mark
      order_at[j + 1] = t
      n++
    }
    printf "\n%s (medians)\n", title[seg]
    printf "%-16s %9s %8s %8s   %9s %8s %8s\n", "mark", first ": at", "step", "cpu", second ": at", "step", "cpu"
    for (i = 1; i <= n; i++) {
      mark = order[i]
      line = sprintf("%-16s", mark)
      for (p = 1; p <= 2; p++) {
        prog = p == 1 ? first : second
        k = prog SUBSEP seg SUBSEP mark
        if (k in at) {
          line = line sprintf(" %9s %8s %8s", cell(median(at[k])), k in step ? cell(median(step[k])) : "-",
                              k in cpu ? cell(median(cpu[k])) : "-")
        } else {
          line = line sprintf(" %9s %8s %8s", "-", "-", "-")
        }
        if (p == 1) line = line "  "
      }
      print line
    }
  }
}
