#!/usr/bin/env bash
# The calculator through the whole tutor: F9 over a free-response problem, a formula and
# Enter, Esc, a text in x and the grapher's zoom and pan, F9 to close, then Alt+P below the
# answer line. The grading routine compares the answer exactly, so a score of 100 shows that
# the value inserted was the calculator's last result; closing must give back the very
# screen the problem had.
source "$(dirname "$0")/../script_env.bash"

cp "$source/fonts/tutorial.fon" .
cp "$source/tests/calc/fixtures/calc_course.txt" zedevur.txt
"$build/qxtool" index zedevur.txt
mkdir shots
cat > keys.txt <<'KEYS'
Enter Down Enter
shot problem
F9 "2/3" Enter
shot result
Esc "x" Enter
shot graph
"i" Right
shot zoomed
Esc          # ends the graph view
shot calculator
F9
shot closed
Down End Alt+P
Ctrl+End
shot graded
Space F10
KEYS
QX_KEYS=keys.txt QX_SHOTS=shots QX_EVENTS=run.log "$build/qxtut" || fail "run failed: $(tail -n 3 run.log)"
[ "$(tail -n 1 run.log)" = "exit 0" ] || fail "run did not end with exit 0"
for shot in problem result graph zoomed calculator closed graded; do
    [ -s "shots/$shot.png" ] || fail "no screenshot $shot"
done
cmp -s shots/problem.png shots/result.png && fail "the calculator window did not open"
cmp -s shots/result.png shots/graph.png && fail "the graph view was not drawn"
cmp -s shots/graph.png shots/zoomed.png && fail "zoom and pan did not change the view"
cmp -s shots/problem.png shots/closed.png || fail "closing the calculator did not give the problem back"
shown=$("$build/qxtool" show tutorial.fil)
grep -qx 'record.1.response=\\x80y=0.666667' <<<"$shown" || fail "Alt+P did not insert the result: $shown"
grep -qx 'problem.1.score=100' <<<"$shown" || fail "answer not right: $shown"
echo ok
