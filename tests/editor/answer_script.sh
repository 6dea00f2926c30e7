#!/usr/bin/env bash
# A free answer typed through the whole tutor: work above the answer line, a fraction below
# it, Ctrl+End. The grading routine compares the answer exactly, so a score of 100 shows that
# the editor built the fraction's bytes and that only the part below the line was graded.
source "$(dirname "$0")/../script_env.bash"

cp "$source/fonts/tutorial.fon" .
cp "$source/tests/editor/fixtures/fraction_course.txt" zedevur.txt
"$build/qxtool" index zedevur.txt
mkdir shots
cat > keys.txt <<'KEYS'
Enter Down Enter
shot problem
"w" Down End F3 "1" Down "2"
shot typed
ctrl+end
shot graded
space F10
KEYS
QX_KEYS=keys.txt QX_SHOTS=shots QX_EVENTS=run.log "$build/qxtut" || fail "run failed: $(tail -n 3 run.log)"
[ -s shots/typed.png ] && [ -s shots/graded.png ] || fail "no screenshots"
[ "$(tail -n 1 run.log)" = "exit 0" ] || fail "run did not end with exit 0"
shown=$("$build/qxtool" show tutorial.fil)
grep -qx 'problem.1.tries=1' <<<"$shown" || fail "not graded once: $shown"
grep -qx 'problem.1.score=100' <<<"$shown" || fail "answer not right: $shown"
grep -qx 'record.1.result=T' <<<"$shown" || fail "result not T: $shown"
echo ok
