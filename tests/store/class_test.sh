#!/usr/bin/env bash
# A test run for a class, as a teacher runs one: a roster made into tests, each sat headless
# with its own ID and time (one straight through, one stopped every 59 seconds and resumed,
# one resumed and left to run out at exactly its limit, one never sat), then collected into a
# CSV file and a gradebook that hold every score as the report computes it; the files are
# marked collected, and a second collect skips them.
source "$(dirname "$0")/../script_env.bash"
export QX_CLOCK=1700000000 TZ=UTC

mkdir disk
cp "$source/fonts/tutorial.fon" disk/
cp "$source/tests/store/fixtures/class_course.txt" disk/probfile.txt
"$build/qxtool" index disk/probfile.txt
export QXTEST=$work/disk

cat > roster.csv <<'CSV'
id,student,minutes
12345,Ada Lovelace,
7,"Turing, Alan",5
99,Emmy Noether,
31,Noor Haddad,
CSV
"$build/qxtool" mktest disk/probfile.txt "1 2" --roster roster.csv --minutes 30 --class "Class 7B" \
  --deny calculator,help -o class
field() { "$build/qxtool" show "class/$1/tutorial.fil" | sed -n "s/^$2=//p"; }
# Each student's problems are drawn for that student, and the same roster makes the same files.
[ "$(field 12345 record.1.answer)" != "$(field 7 record.1.answer)" ] || fail "two students drew the same problem"
"$build/qxtool" mktest disk/probfile.txt "1 2" --roster roster.csv --minutes 30 --class "Class 7B" \
  --deny calculator,help -o again
for id in 12345 7 99 31; do
  cmp -s "class/$id/tutorial.fil" "again/$id/tutorial.fil" || fail "the roster made other files for $id"
done
[ "$(field 7 minutes)/$(field 12345 minutes)/$(field 12345 mark)" = 5/30/0 ] || fail "minutes or mark"

# sit ID KEYS...: the student at ID's folder runs the test with the keys; echoes the exit code.
sit() {
  local id=$1; shift
  printf '%s\n' "$@" > "$id.keys"
  set +e
  (cd "class/$id" && QX_KEYS="$work/$id.keys" QX_EVENTS="$work/$id.log" "$build/qxtut" test >/dev/null 2>&1)
  echo $?
  set -e
}
answer() { echo "Right \"$(field "$1" "record.$2.answer")\" Ctrl+End Space"; }

# Ada sits the test straight through; the login shows her class, her permissions, and takes
# the five digits of her ID.
[ "$(sit 12345 '"12345" Enter' "$(answer 12345 1)" PgDn "$(answer 12345 2)" F10 "\"y\"" Space)" = 0 ] || fail "Ada's test"
for line in '                    Class: Class 7B\x0A' '     Calculator allowed ?: N\x0A' \
            '           Help allowed ?: N\x0A' '        Grapher allowed ?: Y\x0A'; do
  grep -qF "$line" 12345.log || fail "login page without: $line"
done

# Emmy stops every 59 seconds; no stop gives time back: after two the time used is 1:58.
for n in 1 2; do
  [ "$(sit 99 '"99" Enter' 'wait 59')" = 0 ] || fail "Emmy's stop $n"
done
[ "$(field 99 minutes)/$(field 99 seconds)" = 29/58 ] || fail "Emmy's time: $(field 99 minutes)/$(field 99 seconds)"
[ "$(sit 99 '"99" Enter' "$(answer 99 1)" PgDn 'Right "1" Ctrl+End Space' F10 "\"y\"" Space)" = 0 ] || fail "Emmy's last sitting"

# Alan's five minutes: 2:00 in the first sitting; in the second he answers at 4:59 and the
# test ends at 5:00 with his answer kept and the result written.
[ "$(sit 7 '"7" Enter' 'wait 2m')" = 0 ] || fail "Alan's first sitting"
[ "$(sit 7 '"7" Enter' 'wait 179' "$(answer 7 1)" 'wait 1' Space)" = 1 ] || fail "Alan's time did not run out"
grep -qx 'box Time has expired.' 7.log || fail "no expiry box"
[ "$(field 7 problem.1.tries)/$(field 7 problem.1.score)" = 1/100 ] || fail "Alan's answer at 4:59 was not graded"
[ "$(field 7 mark)/$(field 7 minutes)/$(field 7 result)" = 2/0/2500 ] || fail "Alan's expiry: $(field 7 mark)/$(field 7 minutes)/$(field 7 result)"

# extend: a finished or expired test only with --reopen.
cp class/7/tutorial.fil alan.fil
if "$build/qxtool" extend alan.fil --minutes 3 2>err.txt; then fail "extend of an expired test"; fi
grep -q -- '--reopen' err.txt || fail "extend: $(cat err.txt)"
cmp -s alan.fil class/7/tutorial.fil || fail "a refused extend changed the file"
"$build/qxtool" extend alan.fil --minutes 3 --reopen > out.txt
grep -q 'open again' out.txt || fail "extend --reopen: $(cat out.txt)"
[ "$("$build/qxtool" show alan.fil | sed -n 's/^\(minutes\|mark\)=//p' | paste -sd/)" = 3/0 ] || fail "reopened: $(cat out.txt)"

# A corrupt file among the tests is named and left as it is; the others are collected.
mkdir class/broken && head -c 5000 class/31/tutorial.fil > class/broken/tutorial.fil
cp class/broken/tutorial.fil broken.fil
set +e
"$build/qxtool" collect class --csv grades.csv --db grades.db 2>collect.err; code=$?
set -e
[ "$code" = 1 ] || fail "collect over a corrupt file: exit $code"
grep -q '^class/broken/tutorial.fil: ' collect.err || fail "the corrupt file was not named: $(cat collect.err)"
cmp -s broken.fil class/broken/tutorial.fil || fail "the corrupt file was changed"
cat > expected.csv <<'CSV'
file,id,student,class,spec,date,status,minutes_left,total,check,problem_1,score_1,problem_2,score_2
class/12345/tutorial.fil,12345,Ada Lovelace,Class 7B,1 2,"November 14, 2023",finished,30,100.00,sat with a virtual clock,1,100,2,100
class/31/tutorial.fil,31,Noor Haddad,Class 7B,1 2,"November 14, 2023",ready,30,0.00,ok,1,0,2,0
class/7/tutorial.fil,7,"Turing, Alan",Class 7B,1 2,"November 14, 2023",expired,0,50.00,sat with a virtual clock,1,100,2,0
class/99/tutorial.fil,99,Emmy Noether,Class 7B,1 2,"November 14, 2023",finished,29,50.00,sat with a virtual clock,1,100,2,0
CSV
diff expected.csv grades.csv || fail "the collected CSV"
# Each total is the report's: the overall result it wrote is total / count x 100.
csv_total() { python3 -c 'import csv, sys
print(next(r["total"] for r in csv.DictReader(open("grades.csv")) if r["file"] == sys.argv[1]))' "$1"; }
for id in 12345 7 99; do
  [ "$(field "$id" result)" = "$(csv_total "class/$id/tutorial.fil" | awk '{ print $1 * 100 / 2 }')" ] \
    || fail "the total of $id is not the report's"
  [ "$(field "$id" mark)" = 1 ] || fail "$id was not marked collected"
done
# Noor has not sat her test yet: it is left open for her.
[ "$(field 31 mark)" = 0 ] || fail "a test not yet sat was marked collected"

gradebook() { python3 - "$@" <<'PY'
import sqlite3, sys
db = sqlite3.connect("grades.db")
for row in db.execute(sys.argv[1]):
    print("|".join(str(v) for v in row))
PY
}
[ "$(gradebook 'select id, student, status, minutes_left, total from tests order by id')" = \
"12345|Ada Lovelace|finished|30|100.0
31|Noor Haddad|ready|30|0.0
7|Turing, Alan|expired|0|50.0
99|Emmy Noether|finished|29|50.0" ] || fail "gradebook tests: $(gradebook 'select * from tests')"
[ "$(gradebook "select id, problem, key, tries, score from scores order by id, problem" | paste -sd' ')" = \
  "12345|1|1|1|100 12345|2|2|1|100 31|1|1|0|0 31|2|2|0|0 7|1|1|1|100 7|2|2|0|0 99|1|1|1|100 99|2|2|1|0" ] \
  || fail "gradebook scores: $(gradebook 'select * from scores')"

# A second collect skips every collected file and lists the open one again; --again collects
# them once more, and the gradebook updates its rows instead of adding more.
rm -r class/broken
"$build/qxtool" collect class --db grades.db > second.csv 2>second.err
diff <(head -n 1 expected.csv; grep '^class/31/' expected.csv) second.csv || fail "second collect: $(cat second.csv)"
[ "$(grep -c 'collected already; skipped' second.err)" = 3 ] || fail "second collect: $(cat second.err)"
"$build/qxtool" collect class --db grades.db --again > third.csv
diff <(tail -n +2 expected.csv) <(tail -n +2 third.csv) || fail "collect --again"
[ "$(gradebook 'select count(*) from tests')/$(gradebook 'select count(*) from scores')" = 4/8 ] || fail "rows added twice"
if "$build/qxtool" extend class/99/tutorial.fil --minutes 5 2>err.txt; then fail "extend of a collected test"; fi
grep -q 'collected' err.txt || fail "extend: $(cat err.txt)"
echo ok
