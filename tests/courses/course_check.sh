#!/usr/bin/env bash
# The bundled courses pass the author's self-check over 200 seeds with no error and no
# warning, and the test course's tests can be prepared for a class (once qxtool has mktest).
source "$(dirname "$0")/../script_env.bash"

if ! "$build/qxtool" check --help >/dev/null 2>&1; then
    echo "ok (qxtool has no check command yet)"
    exit 0
fi
for course in zedevur probfile; do
    [ -e "$source/courses/$course.txt" ] || fail "no course $course.txt"
    cp "$source/courses/$course.txt" .
    "$build/qxtool" index "$course.txt"
    "$build/qxtool" check "$course.txt" --seeds 200 --jobs 6 > "$course.out" 2>&1 \
        || fail "$course: $(cat "$course.out")"
    summary=$(tail -n 1 "$course.out")
    grep -q ': 0 errors, 0 warnings$' <<<"$summary" || fail "$course: $(cat "$course.out")"
    [ "$(wc -l < "$course.out")" = 1 ] || fail "$course: $(cat "$course.out")"
done

# Each test of the test course can be prepared for a student with qxtool mktest, and holds
# 10 to 20 problems.
if "$build/qxtool" mktest --help >/dev/null 2>&1; then
    python3 - probfile.txt > specs.txt <<'PY'
import re, sys
# Each test's selection and the number of problems it draws: a group gives one.
lines = open(sys.argv[1]).read().split("\n")
i = lines.index("*", 1) + 1 if lines[0].startswith("*") else 0
while lines[i] and not lines[i].startswith(" "):
    spec = lines[i + 1]
    print("%d\t%s" % (len(re.findall(r"\([^)]*\)|\d+", spec)), spec))
    i += 2
PY
    [ "$(wc -l < specs.txt)" -ge 2 ] || fail "the test course has fewer than two tests"
    while IFS=$'\t' read -r numbers spec; do
        rm -f test.fil  # mktest never writes over a test
        "$build/qxtool" mktest probfile.txt "$spec" --student "Ann Lee" --id 4711 --minutes 30 \
            -o test.fil || fail "mktest refused: $spec"
        count=$("$build/qxtool" show test.fil | sed -n 's/^count=//p')
        [ "$numbers" -ge 10 ] && [ "$numbers" -le 20 ] && [ "$count" -ge "$numbers" ] \
            || fail "test \"$spec\": $numbers problems, $count records"
    done < specs.txt
fi
echo ok
