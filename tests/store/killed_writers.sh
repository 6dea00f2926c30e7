#!/usr/bin/env bash
# The operator's writers killed (SIGKILL) at random moments: index, extend, collect with its CSV
# and gradebook, and mktest's roster batch. Every time, each file left is the one before or the
# one after, a collect has marked nothing unless its CSV and gradebook are written, a batch is
# all there or not at all, and what a killed writer left beside its files is never taken for
# them and is gone after the next run. QX_KILL_RUNS sets how many runs of each are killed.
source "$(dirname "$0")/../script_env.bash"
export QX_CLOCK=1700000000
runs=${QX_KILL_RUNS:-10}

cp "$source/tests/store/fixtures/class_course.txt" course.txt
"$build/qxtool" index course.txt
printf 'id,student\n1,Ada\n2,Bea\n3,Cy\n' > roster.csv
"$build/qxtool" mktest course.txt "1 2" --roster roster.csv --minutes 30 -o start
field() { "$build/qxtool" show "$1" | sed -n "s/^$2=//p"; }

# killed_at SPAN COMMAND...: runs the command and kills it at a random moment of SPAN us.
killed_at() {
  local span=$1; shift
  local after=$(((RANDOM * 32768 + RANDOM) % (span * 5 / 4 + 1)))
  "$@" > /dev/null 2>&1 &
  local pid=$!
  sleep "$(printf '%d.%06d' $((after / 1000000)) $((after % 1000000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
# span_of COMMAND...: how long an uninterrupted run takes, in us.
span_of() {
  local begin; begin=$(date +%s%N)
  "$@" > /dev/null || fail "$*: the uninterrupted run failed"
  echo $((($(date +%s%N) - begin) / 1000))
}
leftovers() { find "$@" -name '*.new-*' | sort; }

# The index: the old one or the new one, whole.
cp course.inx good.inx
span=$(span_of "$build/qxtool" index course.txt)
for i in $(seq "$runs"); do
  killed_at "$span" "$build/qxtool" index course.txt
  cmp -s good.inx course.inx || fail "a killed index left another index"
done
"$build/qxtool" index course.txt
[ -z "$(leftovers .)" ] || fail "the index left: $(leftovers .)"

# extend: the minutes before or after, in a whole file.
cp start/1/tutorial.fil test.fil
span=$(span_of "$build/qxtool" extend test.fil --minutes 1)
for i in $(seq "$runs"); do
  before=$(field test.fil minutes)
  killed_at "$span" "$build/qxtool" extend test.fil --minutes 1
  after=$(field test.fil minutes)
  [ "$after" = "$before" ] || [ "$after" = $((before + 1)) ] || fail "a killed extend: $before, then $after minutes"
done
"$build/qxtool" extend test.fil --minutes 1 > /dev/null
[ -z "$(leftovers .)" ] || fail "extend left: $(leftovers .)"

# collect: a file is marked only once the CSV and the gradebook hold its row.
cp -r start class
span=$(span_of "$build/qxtool" collect class --csv grades.csv --db grades.db)
for i in $(seq "$runs"); do
  rm -rf class grades.db && cp -r start class && printf 'file,id,\n' > grades.csv
  killed_at "$span" "$build/qxtool" collect class --csv grades.csv --db grades.db
  marked=$(for id in 1 2 3; do field "class/$id/tutorial.fil" mark; done | grep -c 1 || true)
  rows=$(grep -c '^class/' grades.csv || true)
  [ "$rows" = 0 ] || [ "$rows" = 3 ] || fail "a killed collect left a CSV of $rows rows"
  [ "$marked" = 0 ] || [ "$rows" = 3 ] || fail "a killed collect marked $marked tests without the CSV"
  "$build/qxtool" collect class --csv grades.csv --db grades.db --again > /dev/null || fail "collect after a kill"
done
[ -z "$(leftovers .)" ] || fail "collect left: $(leftovers .)"

# mktest --roster: the class's folder whole or not there; the run again succeeds, and a
# collect meanwhile never reads the batch a killed run left.
span=$(span_of "$build/qxtool" mktest course.txt "1 2" --roster roster.csv --minutes 30 -o made)
for i in $(seq "$runs"); do
  rm -rf made
  killed_at "$span" "$build/qxtool" mktest course.txt "1 2" --roster roster.csv --minutes 30 -o made
  if [ -e made ]; then
    [ "$(find made -name tutorial.fil | wc -l)" = 3 ] || fail "a killed mktest left part of its batch: $(find made)"
  else
    "$build/qxtool" collect . --dry-run > seen.csv 2> /dev/null || true
    ! grep -q '\.new-' seen.csv || fail "collect read a killed batch: $(cat seen.csv)"
    "$build/qxtool" mktest course.txt "1 2" --roster roster.csv --minutes 30 -o made ||
      fail "mktest again after a kill"
  fi
done
[ -z "$(leftovers .)" ] || fail "mktest left: $(leftovers .)"
echo ok
