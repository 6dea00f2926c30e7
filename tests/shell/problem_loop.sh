#!/usr/bin/env bash
# A student's walk through a prepared tutorial with a fixed clock: a multiple-choice problem
# answered right from its fixed random start, a selective-choice problem checked too early and
# then right, a free response graded 5 and then T (50, then 88) whose feedback waits at its
# pauses, the report's overall result,
# and "Previous Tutorial" resuming the same file untouched.
source "$(dirname "$0")/../script_env.bash"
export QX_CLOCK=1700000000

cp "$source/fonts/tutorial.fon" .
cp "$source/tests/shell/fixtures/loop_course.txt" .
"$build/qxtool" index loop_course.txt

# Header fields of problem K in tutorial.fil.
tries() { od -An -t d2 -j $((16 + 2 * $1)) -N2 tutorial.fil | tr -d ' '; }
score() { od -An -t d1 -j $((87 + $1)) -N1 tutorial.fil | tr -d ' '; }
result() { od -An -t d4 -j 14 -N4 tutorial.fil | tr -d ' '; }

cat > walk.txt <<'KEYS'
Enter                    # title screen
Enter                    # the first tutorial: problems 1 2 3
"nnny"                   # the random start is candidate 4; candidate 2 is right
Space PgDn
"yy" Ctrl+End            # two of five answered: nothing is graded
Space "ynyny" Ctrl+End
Space PgDn
Right "5" Ctrl+End       # below the answer line: half credit
Space Backspace "7" Ctrl+End
shot correct             # right on the second try: "Correct." alone until a key
Space Space              # the wrong-answer tutorial's heading, then its page
F10
Space                    # back to the menu
KEYS
mkdir walk_shots
QX_KEYS=walk.txt QX_EVENTS=walk.log QX_SHOTS=walk_shots "$build/qxtut" /loop_course || fail "walk ended with $?"
[ "$(tail -n 1 walk.log)" = "exit 0" ] || fail "walk did not end in order"
! grep -q '^box' walk.log || fail "a message box: $(grep '^box' walk.log)"

[ "$(tries 1)/$(score 1)" = "1/100" ] || fail "multiple choice: $(tries 1)/$(score 1)"
[ "$(tries 2)/$(score 2)" = "1/100" ] || fail "selective choice: $(tries 2)/$(score 2)"
[ "$(tries 3)/$(score 3)" = "2/88" ] || fail "free response: $(tries 3)/$(score 3)"
# (100 + 100 + 88) / 3 = 96, over 3 problems, times 100.
[ "$(result)" = "3200" ] || fail "overall result $(result)"

# Resuming: the first menu entry reopens problem 1 as it was left; ending there saves the
# same bytes back.
cp tutorial.fil before.fil
mkdir shots
printf 'Enter\nshot menu\nEnter\nshot resumed\n' > resume.txt
QX_KEYS=resume.txt QX_SHOTS=shots "$build/qxtut" /loop_course || fail "resume ended with $?"
[ -s shots/resumed.png ] || fail "no screenshot of the resumed problem"
cmp -s before.fil tutorial.fil || fail "resuming changed the state file"
echo ok
