#!/usr/bin/env bash
# A class's tests checked against the teacher's record that mktest kept: honest tests are ok,
# and a score edited, a stored answer edited to match the response, a friend's file copied in,
# an older file handed in again, a name edited, more time than given and a test not in the
# record are each reported with their reason in the CSV and the gradebook. Collecting on day
# one leaves the tests still being sat open, and day two gathers them; reopen lets a test be
# collected again, which is said. Names that look like formulas reach the CSV as text, and
# --csv never writes over the gradebook. --report writes the class's pages.
source "$(dirname "$0")/../script_env.bash"
export TZ=UTC

mkdir disk
cp "$source/fonts/tutorial.fon" disk/
cp "$source/tests/store/fixtures/class_course.txt" disk/probfile.txt
"$build/qxtool" index disk/probfile.txt
export QXTEST=$work/disk

cat > roster.csv <<'CSV'
id,student
1,Ada
2,=SUM(A1)
3,Cy
4,Dee
5,Eve
6,Fay
7,Gus
8,Hal
9,Ivy
CSV
QX_CLOCK=1700000000 "$build/qxtool" mktest disk/probfile.txt "1 2" --roster roster.csv --minutes 30 -o class
[ -f class/.record/record.txt ] && [ -f class/.record/made/1.fil ] || fail "no record: $(find class)"
cmp -s class/.record/made/4.fil class/4/tutorial.fil || fail "the record does not hold the test as made"

field() { "$build/qxtool" show "$1" | sed -n "s/^$2=//p"; }
right() { echo "Right \"$(field "class/$1/tutorial.fil" "record.$2.answer")\" Ctrl+End Space"; }
# sit ID KEYS...: the student sits the test on the real clock.
sit() {
  local id=$1; shift
  printf '%s\n' "\"$id\" Enter" "$@" > "$id.keys"
  (cd "class/$id" && QX_KEYS="$work/$id.keys" "$build/qxtut" test > /dev/null 2>&1) || true
}
# After a problem's second try the next key only closes the box it opens, whatever it is.
finish='F10 "y"'
# put FILE OFFSET BYTES: writes the bytes (given as Python bytes) at the offset.
put() { python3 -c 'import sys
path, at, data = sys.argv[1], int(sys.argv[2]), eval(sys.argv[3])
b = bytearray(open(path, "rb").read()); b[at:at + len(data)] = data; open(path, "wb").write(b)' "$@"; }

sit 1 'Right "1" Ctrl+End Space' "End Backspace $(right 1 1)" Space PgDn "$(right 1 2)" "$finish"
sit 2 "$(right 2 1)" PgDn "$(right 2 2)" "$finish"
sit 3 "$(right 3 1)"
sit 4 'Right "1" Ctrl+End Space' PgDn "$(right 4 2)" "$finish"
sit 6 'Right "10" Ctrl+End Space' PgDn "$(right 6 2)" "$finish"
cp class/7/tutorial.fil gus_unsat.fil
sit 7 'Right "1" Ctrl+End Space'
sit 8 "$(right 8 1)" PgDn "$(right 8 2)" "$finish"
sit 9 "$(right 9 1)" PgDn "$(right 9 2)" "$finish"
[ "$(field class/1/tutorial.fil problem.1.score)/$(field class/1/tutorial.fil mark)" = 75/2 ] || fail "Ada's sitting"

# The faults: Dee's first score raised; Fay's number changed to the one she typed, with full
# marks; Eve's folder holding Ada's file; Hal's name holding an escape; Ivy's minutes raised.
put class/4/tutorial.fil 88 'bytes([100])'
n=$(field class/6/tutorial.fil record.1.answer)
python3 - "$n" <<'PY'
import sys
path = "class/6/tutorial.fil"; n = sys.argv[1].encode()
b = bytearray(open(path, "rb").read()); slot = b[6049:2 * 6049]
open(path, "wb").write(b[:6049] + slot.replace(n, b"10") + b[2 * 6049:])
PY
put class/6/tutorial.fil 88 'bytes([100])'
cp class/1/tutorial.fil class/5/tutorial.fil
put class/8/tutorial.fil 174 'b"Hal\x1b[31m\x00"'
put class/9/tutorial.fil 2 'bytes([231, 3])'
# A test made apart, with no line in the class's record.
mkdir elsewhere && QX_CLOCK=1700000000 "$build/qxtool" mktest disk/probfile.txt 1 --student Zed --id 77 --minutes 5 \
  -o elsewhere/tutorial.fil
mkdir class/77 && cp elsewhere/tutorial.fil class/77/

# Day one: every test is listed and checked; only the ended ones are marked.
"$build/qxtool" collect class --csv day1.csv --db grades.db 2> day1.err
check() { python3 -c 'import csv, sys
rows = {r["id"] + "@" + r["file"]: r for r in csv.DictReader(open(sys.argv[1]))}
print(rows[sys.argv[2]][sys.argv[3]])' "$@"; }
expect_check() {  # CSV ID@FILE TEXT: the check holds TEXT ("ok": is ok)
  local got; got=$(check "$1" "$2" check)
  if [ "$3" = ok ]; then [ "$got" = ok ] || fail "$2: check $got, not ok"
  else case "$got" in *"$3"*) ;; *) fail "$2: check $got, without $3" ;; esac; fi
}
t() { echo "$1@class/$1/tutorial.fil"; }
for id in 1 2 3 7; do expect_check day1.csv "$(t "$id")" ok; done
expect_check day1.csv "$(t 4)" 'problem 1: graded 0, the file has 100'
expect_check day1.csv "$(t 6)" 'problem 1: graded 0, the file has 100'
expect_check day1.csv "$(t 6)" 'problem 1: text1, answer changed'
expect_check day1.csv 1@class/5/tutorial.fil "in the place of ID 5's test"
expect_check day1.csv 1@class/5/tutorial.fil 'the same test as class/1/tutorial.fil'
expect_check day1.csv "$(t 8)" 'student changed since the test was made'
expect_check day1.csv "$(t 9)" 'more time left than given'
expect_check day1.csv 77@class/77/tutorial.fil 'ID 77 is not in the record'
[ "$(check day1.csv "$(t 2)" student)" = "'=SUM(A1)" ] || fail "a formula-like name: $(check day1.csv "$(t 2)" student)"
[ "$(check day1.csv "$(t 8)" student)" = 'Hal\x1B[31m' ] || fail "a control byte: $(check day1.csv "$(t 8)" student)"
[ "$(check day1.csv "$(t 1)" problem_2)/$(check day1.csv "$(t 1)" score_1)" = 2/75 ] || fail "problem and score columns"
for id in 3 7; do
  grep -qxF "class/$id/tutorial.fil: still open; left for its student." day1.err || fail "day one: $(cat day1.err)"
  [ "$(field "class/$id/tutorial.fil" mark)" = 0 ] || fail "day one locked out student $id"
done
[ "$(field class/1/tutorial.fil mark)" = 1 ] || fail "Ada's ended test was not marked"
gradebook() { python3 -c 'import sqlite3, sys
for row in sqlite3.connect("grades.db").execute(sys.argv[1]): print("|".join(str(v) for v in row))' "$1"; }
case "$(gradebook "select \"check\" from tests where id = '4'")" in
  *'problem 1: graded 0, the file has 100'*) ;; *) fail "gradebook check: $(gradebook 'select id, "check" from tests')" ;;
esac
[ "$(gradebook "select response from scores where id = '6' and problem = 1")" = '\x8010' ] ||
  fail "the response as typed: $(gradebook "select * from scores where id = '6'")"

# Day two: Cy finishes; Gus hands in the file from before his wrong try, and answers right.
sit 3 PgDn "$(right 3 2)" "$finish"
cp gus_unsat.fil class/7/tutorial.fil
sit 7 "$(right 7 1)" PgDn "$(right 7 2)" "$finish"
"$build/qxtool" collect class --csv day2.csv --db grades.db 2> day2.err
expect_check day2.csv "$(t 3)" ok
[ "$(check day2.csv "$(t 3)" status)/$(field class/3/tutorial.fil mark)" = finished/1 ] || fail "day two did not gather Cy"
expect_check day2.csv "$(t 7)" 'older than the file an earlier collect read'
case "$(gradebook "select \"check\" from tests where id = '7'")" in
  *older*) ;; *) fail "gradebook check of the rolled-back file: $(gradebook "select * from tests where id = '7'")" ;;
esac

# reopen: the test can be collected again, and the result it replaces is said.
"$build/qxtool" reopen class/1/tutorial.fil > reopen.out
grep -q 'collected mark is cleared' reopen.out || fail "reopen: $(cat reopen.out)"
[ "$(field class/1/tutorial.fil mark)" = 2 ] || fail "reopen left mark $(field class/1/tutorial.fil mark)"
grep -q '^reopened 1 ' class/.record/record.txt || fail "the record was not told of the reopening"
"$build/qxtool" collect class/1 > /dev/null 2> again.err
grep -qF 'class/1/tutorial.fil: replaces the result collected at ' again.err || fail "a replaced result: $(cat again.err)"

# --csv never writes over the gradebook, or over anything that is not a CSV collect wrote.
cp grades.db grades.before
for args in "--csv grades.db" "--csv grades.db --dry-run" "--csv ./grades.db --db grades.db"; do
  # shellcheck disable=SC2086
  if "$build/qxtool" collect class --again $args > /dev/null 2> refused.err; then fail "collect $args wrote"; fi
  cmp -s grades.db grades.before || fail "collect $args changed the gradebook"
done

# --report: a page per student and the class's page with each problem's figures and bars.
"$build/qxtool" collect class --again --dry-run --report pages > /dev/null 2>&1
[ -f pages/index.html ] && [ -f pages/student-4.html ] || fail "report pages: $(ls pages)"
grep -q 'Mean score' pages/index.html && grep -q 'class="bar"' pages/index.html || fail "the class page"
grep -qF '&#39;=SUM(A1)' pages/index.html || grep -qF '=SUM(A1)' pages/index.html || fail "a name in the class page"
grep -qF 'Hal\x1B[31m' pages/student-8.html || fail "a control byte in a student's page"
echo ok
