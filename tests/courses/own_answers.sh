#!/usr/bin/env bash
# The bundled courses answered through the headless tutor: for every problem and two seeds,
# the problem's own answer, typed in the editor or chosen with the choice keys, is graded
# right, and a wrong answer is not. Every part of a multi-part problem is answered in turn.
source "$(dirname "$0")/../script_env.bash"

cp "$source/fonts/tutorial.fon" .
for course in zedevur probfile; do
    [ -e "$source/courses/$course.txt" ] || continue
    cp "$source/courses/$course.txt" .
    "$build/qxtool" index "$course.txt"
    problems=$(sed -n 's/^#problem \(-\{0,1\}[0-9]\{1,\}\).*/\1/p' "$course.txt")
    python3 "$source/tests/courses/own_answers.py" "$build" "$course.txt" 1,2 $problems \
        || fail "$course: answers graded wrongly"
done
echo ok
