# Turns the marks one run of a phase build wrote (platform/phase_marks.h:
# "<mark> <raw monotonic ns> <thread CPU ns>" a line) into the records that
# phase_table.awk reads, one a line:
#
#   <program> <segment> <mark> <at_ms> <step_ms> <cpu_step_ms>
#
# The segment is "start" from exec up to the first click, then "first" for
# the first click and "later" for each later one; at_ms counts from the
# fork, or from the click's release, as x_watch gave them (its at_ns); the
# step is the time since the segment's previous mark, and the CPU step the
# CPU time the program's main thread spent in it (-1 where unknown: under
# wine, and for a click's first mark, whose previous mark lies before the
# wait for the click). Only a mark's first occurrence in a segment counts.
#
#   awk -v program=NAME -v origin=AT_NS -v clicks="AT_NS AT_NS ..." -f phase_records.awk LOG
BEGIN {
  click_count = split(clicks, click_at, " ")
  segment = 0
  start = origin
  last_at = 0
  last_cpu = 0
}
NF == 3 {
  if ($1 == "click") {
    segment++
    if (segment > click_count) exit
    start = click_at[segment]
    last_at = 0
    last_cpu = -1
    delete seen
  }
  if ($1 in seen) next
  seen[$1] = 1
  at = ($2 - start) / 1e6
  cpu = $3 < 0 ? -1 : $3 / 1e6
  cpu_step = (cpu < 0 || last_cpu < 0) ? -1 : cpu - last_cpu
  name = segment == 0 ? "start" : segment == 1 ? "first" : "later"
  printf "%s %s %s %.3f %.3f %.3f\n", program, name, $1, at, at - last_at, cpu_step
  last_at = at
  last_cpu = cpu
}
