#!/usr/bin/env bash
# A 2 by 2 matrix typed through the whole tutor with Tab between its cells, after a Ctrl+End
# that found nothing below the answer line. The grading routine compares the answer exactly,
# so one try scored 100 shows that the first Ctrl+End cost nothing and that the matrix reached
# the routine with two cells in each row.
source "$(dirname "$0")/../script_env.bash"

cp "$source/fonts/tutorial.fon" .
cp "$source/tests/editor/fixtures/matrix_course.txt" matrix.txt
"$build/qxtool" index matrix.txt
mkdir shots
cat > keys.txt <<'KEYS'
Enter Down Enter
"3" Ctrl+End             # work above the line only: nothing to grade
shot nothing
Down F5 "1" Tab "2" Down "3" Tab "4"
shot typed
Ctrl+End
KEYS
QX_KEYS=keys.txt QX_SHOTS=shots QX_EVENTS=run.log "$build/qxtut" /matrix || fail "run failed: $(tail -n 3 run.log)"
[ "$(tail -n 1 run.log)" = "exit 0" ] || fail "run did not end with exit 0"
sed -n '/^shot nothing$/q;p' run.log | grep -qx 'tone 1000 15' || fail "no alert for the empty answer"
shown=$("$build/qxtool" show tutorial.fil)
grep -qx 'problem.1.tries=1' <<<"$shown" || fail "not graded once: $shown"
grep -qx 'problem.1.score=100' <<<"$shown" || fail "matrix not right: $shown"
grep -qx 'record.1.response=3\\x80M=(\\x811\\x092\\x0D3\\x094\\x82)' <<<"$shown" || fail "response: $shown"
echo ok
