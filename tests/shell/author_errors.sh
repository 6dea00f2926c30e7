#!/usr/bin/env bash
# What the tutor tells an author whose course is at fault: algorithm errors with the course
# file's line and the problem's number (a listing line by line), a runaway loop stopped, a
# problem without a key named as such, and a course changed after it was indexed.
source "$(dirname "$0")/../script_env.bash"
export QX_CLOCK=1700000000
cp "$source/fonts/tutorial.fon" .
course=$(<"$source/tests/check/fixtures/preview.txt")

# Runs the tutor on COURSE (indexed unless a third word says "stale") through KEYS; the box.
box_of() {  # COURSE_TEXT KEYS [stale]
    printf '%s\n' "$1" >c.txt
    [ "${3:-}" = stale ] || "$build/qxtool" index c.txt
    [ "${3:-}" != stale ] || printf 'Stale\n1\n\n%s\n' "$1" >c.txt
    printf '%s\n' "$2" >keys.txt
    rm -f events.log tutorial.fil
    set +e
    QX_KEYS=keys.txt QX_EVENTS=events.log "$build/qxtut" /c >/dev/null 2>&1; code=$?
    set -e
    [ "$code" = 1 ] || fail "exit $code, events: $(cat events.log)"
    sed -n 's/^box //p' events.log
}
start='Enter Enter'            # the title, then the first tutorial
answer="$start Right \"5\" Ctrl+End"

got=$(box_of "${course/a := randint(2, 9);/a := randint(2, 9;}" "$start")
want='11        a := randint(2, 9;\x0A---------------------------^ \x0Aunrecognized syntax in algorithm add_one\x0AIn problem 1 of c.txt.'
[ "$got" = "$want" ] || fail "compile error: $got"
grep -q '^text 9 4 ---------------------------^ $' events.log || fail "the caret line is not below the source line"

got=$(box_of "${course/buff2 := response;/repeat buff2 := response until false;}" "$answer")
grep -q '^text 8 4 The loop in line 25 ran past the step budget of ten million passes. (In $' events.log ||
    fail "the message breaks inside a word"
[ "$got" = 'The loop in line 25 ran past the step budget of ten million passes. (In problem grade_add_one).\x0AIn grading routine 1 of c.txt.' ] ||
    fail "runaway routine: $got"

got=$(box_of "${course/  key := 1/  buff1 := answer}" "$answer")
[ "$got" = 'Problem 1 sets no key.' ] || fail "no key: $got"

got=$(box_of "$course" "$start" stale)
[ "$got" = 'The index c.inx does not match c.txt: the course was changed after it was indexed. Run qxtool index c.txt.' ] ||
    fail "stale index: $got"
echo ok
