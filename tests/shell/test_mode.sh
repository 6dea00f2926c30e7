#!/usr/bin/env bash
# Test mode from a prepared diskette: the login refusing a wrong ID and taking the right one
# with its trailing blanks, a free response graded twice and then refused, the report's result
# kept in the header and the end of the run; Esc at the login; the diskettes the login refuses
# (finished, collected, out of time, missing, damaged); the time running out during the test
# and behind the report; and a diskette without its font or course.
source "$(dirname "$0")/../script_env.bash"
export QX_CLOCK=1700000000

# The test diskette: the course and the font in QXTEST's folder, the state file here.
mkdir disk
cp "$source/fonts/tutorial.fon" disk/
cp "$source/tests/shell/fixtures/loop_course.txt" disk/probfile.txt
"$build/qxtool" index disk/probfile.txt
export QXTEST=disk

# A prepared test with problems 3 (free response) and 1 (multiple choice), made out to a
# student with an ID of five digits and four blanks: make_disk MINUTES MARK [COUNT].
make_disk() {
    "$build/qxtool" prepare disk/probfile.txt "3 1" --name "Class 7B"
    python3 - "$@" <<'PY'
import struct, sys
minutes, mark = int(sys.argv[1]), int(sys.argv[2])
header = bytearray(open("tutorial.fil", "rb").read())
struct.pack_into("<h", header, 2, minutes)
struct.pack_into("<h", header, 12, mark)
header[164:174] = b"12345    \0"
header[174:254] = b"Ada Student".ljust(80, b"\0")
if len(sys.argv) > 3:
    struct.pack_into("<h", header, 632, int(sys.argv[3]))
open("tutorial.fil", "wb").write(header)
PY
}
field() { "$build/qxtool" show | sed -n "s/^$1=//p"; }
logged() { grep -qxF "$1" "$2" || fail "not logged in $2: $1"; }
run_test() {  # LOG KEYS: runs the test, echoes the exit code
    set +e
    QX_KEYS=$2 QX_EVENTS=$1 "$build/qxtut" test >/dev/null 2>&1
    echo $?
    set -e
}

make_disk 60 0
cat > walk.txt <<'KEYS'
"98765" Enter            # a wrong ID
Space                    # after "Incorrect; try again."
"12345" Enter            # the right one; the four blanks are part of it
Right "5" Ctrl+End       # half credit
Space Backspace "7" Ctrl+End   # the second try is right
Space wait 1             # back at the problem: it has been graded twice
"9" wait 1               # the answer can no longer be changed
F10 "y"                  # the report, once asked whether to end the test
Space                    # ends the test
shot after
KEYS
[ "$(run_test walk.log walk.txt)" = 0 ] || fail "the test did not end in order"
logged 'text 8 1          Test created for: Ada Student\x0A' walk.log
logged 'text 9 1                     Class: Class 7B\x0A' walk.log
logged 'text 13 1                Time limit: 60\x0A\x0A' walk.log
logged 'text 15 5 Enter your ID#: ' walk.log
logged 'text 15 21 98765     ' walk.log
logged 'text 15 5   Incorrect; try again.' walk.log
logged 'text 15 21 12345     ' walk.log
! grep -q '^box' walk.log || fail "a message box: $(grep '^box' walk.log)"
! grep -qx 'shot after' walk.log || fail "the run went on after the report"
[ "$(field problem.1.tries)/$(field problem.1.score)" = "2/88" ] || fail "grades: $(field problem.1.tries)/$(field problem.1.score)"
[ "$(field record.1.response)" = '\x807' ] || fail "a problem graded twice was edited: $(field record.1.response)"
# 88 over 2 problems, over 2 again, times 100; the minutes left are kept.
[ "$(field result)" = 2200 ] || fail "overall result $(field result)"
[ "$(field minutes)" = 60 ] || fail "minutes left $(field minutes)"
[ "$(field mark)" = 2 ] || fail "the report did not mark the test finished: $(field mark)"
cp tutorial.fil finished.fil

# Esc at the login ends the run in order and leaves the diskette as it was.
make_disk 60 0
cp tutorial.fil before.fil
printf '"12" Esc\n' > esc.txt
[ "$(run_test esc.log esc.txt)" = 0 ] || fail "Esc at the login"
cmp -s before.fil tutorial.fil || fail "Esc at the login changed the state file"

# Diskettes the login refuses, each with its message on the login page and then exit code 1.
printf 'Space\n' > key.txt
refused() {  # MESSAGE (as the event log writes it)
    rm -f refused.log
    [ "$(run_test refused.log key.txt)" = 1 ] || fail "not refused: $1"
    logged "box $1" refused.log
    [ "$(tail -n 1 refused.log)" = "exit 1" ] || fail "refused run did not end with exit 1"
}
cp finished.fil tutorial.fil
refused 'This test has already been finished.\x0AAsk operator for a new diskette.'
make_disk 60 1
refused 'This test has already been recorded.\x0AAsk operator for a new diskette.'
logged 'text 8 5 This test has already been recorded.' refused.log
logged 'text 9 5 Ask operator for a new diskette.' refused.log
logged 'text 11 5 Press any key.' refused.log
make_disk 0 0
refused 'No time left on this test!'
make_disk 60 0 5
refused 'There is a problem with this disk.\x0AAsk operator for a new diskette.'
rm tutorial.fil
refused 'Error opening test file.\x0AAsk the operator for a new diskette.'

# The time runs out while a problem is open: the answer typed so far is saved, no time is
# left, and the test is marked finished with the result its report would have written (one
# problem of two half right).
make_disk 60 0
printf '"12345" Enter Right "5" Ctrl+End Space "1" wait 90m Space\n' > late.txt
[ "$(run_test late.log late.txt)" = 1 ] || fail "time expiry: exit code"
logged 'box Time has expired.' late.log
[ "$(field minutes)/$(field seconds)" = 0/0 ] || fail "time left after expiry: $(field minutes)/$(field seconds)"
[ "$(field mark)/$(field result)" = 2/1250 ] || fail "expiry mark/result: $(field mark)/$(field result)"
[ "$(field record.1.response)" = '\x8051' ] || fail "the open answer was not saved: $(field record.1.response)"
refused 'No time left on this test!'

# A run closed while a screen waits for a key (the key summary, the math help, a graded
# answer's message) is charged the time spent there; past the limit, the close is an expiry.
for keys in 'F2 wait 100' 'F1 wait 100' 'Right "5" Ctrl+End wait 100'; do
  make_disk 60 0
  printf '"12345" Enter %s\n' "$keys" > held.txt
  [ "$(run_test held.log held.txt)" = 0 ] || fail "$keys: exit code"
  [ "$(field minutes)/$(field seconds)" = 59/40 ] || fail "$keys: time left $(field minutes)/$(field seconds)"
done
make_disk 1 0
printf '"12345" Enter F2 wait 61\n' > held.txt
[ "$(run_test held.log held.txt)" = 1 ] || fail "a close past the limit: exit code"
logged 'box Time has expired.' held.log
[ "$(field mark)/$(field minutes)" = 2/0 ] || fail "a close past the limit: $(field mark)/$(field minutes)"

# With the report on screen the test is over: the clock running out behind it changes nothing.
make_disk 1 0
printf '"12345" Enter F10 "y" wait 5m Space\n' > report.txt
[ "$(run_test report.log report.txt)" = 0 ] || fail "the report turned into an expiry"
! grep -q '^box' report.log || fail "a box after the report: $(grep '^box' report.log)"
[ "$(field mark)/$(field minutes)" = 2/1 ] || fail "after the report: $(field mark)/$(field minutes)"

# What the test needs is checked before the ID is asked for: a missing font or course, or a
# font cut short, is named on the login page and ends the run with exit code 1.
for fault in "missing tutorial.fon" "missing probfile.txt" "damaged tutorial.fon"; do
  set -- $fault
  make_disk 60 0
  cp "disk/$2" hidden
  if [ "$1" = missing ]; then rm "disk/$2"; else head -c 100 hidden > "disk/$2"; fi
  printf '"12345" Enter Space\n' > key.txt
  rm -f needs.log
  [ "$(run_test needs.log key.txt)" = 1 ] || fail "$fault: exit code"
  grep -q '^box .*disk/'"$2" needs.log || fail "$fault not named: $(grep '^box' needs.log)"
  ! grep -q 'Enter your ID' needs.log || fail "the ID was asked for with $fault"
  mv hidden "disk/$2"
done
echo ok
